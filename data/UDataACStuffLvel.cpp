/*
 * Binds the columns of an activity level's row to its fields and translates a station id into the
 * matching level field. The same keys appear in DeclareColumns, InitValues and the header's
 * constants, odd spellings such as cakeLevl and fruitLevek included, so a rename has to reach all
 * three places.
 */
#include "data/UDataACStuffLvel.h"

UDATA_REGISTER(UDataACStuffLvel);

void UDataACStuffLvel::DeclareColumns(UDataColumns<UDataACStuffLvel>& c) {
    c.Column("name", &UDataACStuffLvel::name)
        .Column("levelID", &UDataACStuffLvel::levelID)
        .Column("cakeLevl", &UDataACStuffLvel::cakeLevl)
        .Column("cakePotLevel", &UDataACStuffLvel::cakePotLevel)
        .Column("cakePlateLevel", &UDataACStuffLvel::cakePlateLevel)
        .Column("chocolateLevel", &UDataACStuffLvel::chocolateLevel)
        .Column("creamLevel", &UDataACStuffLvel::creamLevel)
        .Column("fruitLevek", &UDataACStuffLvel::fruitLevek)
        .Column("fruitBasketLevel", &UDataACStuffLvel::fruitBasketLevel)
        .Column("candleLevel", &UDataACStuffLvel::candleLevel)
        .Column("cafeLevel", &UDataACStuffLvel::cafeLevel)
        .Column("cafeMecLevel", &UDataACStuffLvel::cafeMecLevel);
}

// Also publishes id, which DeclareColumns does not bind.
void UDataACStuffLvel::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("levelID", levelID);
    AddValue("cakeLevl", cakeLevl);
    AddValue("cakePotLevel", cakePotLevel);
    AddValue("cakePlateLevel", cakePlateLevel);
    AddValue("chocolateLevel", chocolateLevel);
    AddValue("creamLevel", creamLevel);
    AddValue("fruitLevek", fruitLevek);
    AddValue("fruitBasketLevel", fruitBasketLevel);
    AddValue("candleLevel", candleLevel);
    AddValue("cafeLevel", cafeLevel);
    AddValue("cafeMecLevel", cafeMecLevel);
}

// The ids do not follow the column order: 10076 is the candle, and the fruit basket comes last at
// 10079. A mapped station returns its cell unchanged, so a 0 there stays 0; the fallback of 1
// applies only to ids outside the list.
int UDataACStuffLvel::GetStuffLevel(int stuffId) const {
    switch (stuffId) {
        case 10070: return cakeLevl;
        case 10071: return cakePotLevel;
        case 10072: return cakePlateLevel;
        case 10073: return chocolateLevel;
        case 10074: return creamLevel;
        case 10075: return fruitLevek;
        case 10076: return candleLevel;
        case 10077: return cafeLevel;
        case 10078: return cafeMecLevel;
        case 10079: return fruitBasketLevel;
        default: return 1;
    }
}
