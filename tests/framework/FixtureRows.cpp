/*
 * Registers the header's three concrete row classes, leaving out the abstract UDataFixtureThing.
 */
#include "FixtureRows.h"

UDATA_REGISTER(UDataFixtureLevel);
UDATA_REGISTER(UDataFixtureItem);
UDATA_REGISTER(UDatapayConfig);
