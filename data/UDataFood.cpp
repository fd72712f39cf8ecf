/*
 * Fills a dish row and turns its recipe text into station ids. The text arrives in a private
 * string, and InitValues parses it into stuff, which stays empty until then. stuff_gold keeps its
 * text and is parsed anew on every StuffGoldIds call.
 */
#include "data/UDataFood.h"

#include <stdexcept>

#include "data/UDataFormat.h"

UDATA_REGISTER(UDataFood);

void UDataFood::DeclareColumns(UDataColumns<UDataFood>& c) {
    c.Column("name", &UDataFood::name)
        .Column("foodDescribe", &UDataFood::foodDescribe)
        .Column("stuff_gold", &UDataFood::stuff_gold)
        .Column("complex", &UDataFood::complex)
        .Column("foodIcon", &UDataFood::foodIcon)
        .Column("desplay", &UDataFood::desplay)
        .Column("foodScale", &UDataFood::foodScale)
        .Column("isFirstGuide", &UDataFood::isFirstGuide);
    c.RawText("stuff", &UDataFood::_s_stuff);
}

void UDataFood::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("foodDescribe", foodDescribe);
    // The test is against the marker and not for emptiness, so an empty recipe text passes here.
    // It comes before the parse so that the marker is never read as a recipe.
    if (_s_stuff == kAbsentCell)
        throw std::runtime_error("the column \"stuff\" is missing (row " + std::to_string(id) + ")");
    AddValue("_s_stuff", _s_stuff);
    stuff = ParseToIntArray(_s_stuff);
    AddValue("stuff_gold", stuff_gold);
    AddValue("complex", complex);
    AddValue("foodIcon", foodIcon);
    AddValue("desplay", desplay);
    AddValue("foodScale", foodScale);
    AddValue("isFirstGuide", isFirstGuide);
}

std::vector<int> UDataFood::StuffGoldIds() const {
    return UDataFormat::IdList(stuff_gold, ',', {"UDataFood", id, stuff_gold_额外金币原料});
}
