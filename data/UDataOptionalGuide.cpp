/*
 * Maps the hint table's columns onto row members and lists them through AddValue; the finger
 * offset stays text until asked for.
 */
#include "data/UDataOptionalGuide.h"

#include "data/UDataFormat.h"

UDATA_REGISTER(UDataOptionalGuide);

void UDataOptionalGuide::DeclareColumns(UDataColumns<UDataOptionalGuide>& c) {
    c.Column("step", &UDataOptionalGuide::step)
        .Column("path", &UDataOptionalGuide::path)
        .Column("stuffId", &UDataOptionalGuide::stuffId)
        .Column("stuffType", &UDataOptionalGuide::stuffType)
        .Column("fingerPos", &UDataOptionalGuide::fingerPos);
}

void UDataOptionalGuide::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("step", step);
    AddValue("path", path);
    AddValue("stuffId", stuffId);
    AddValue("stuffType", stuffType);
    AddValue("fingerPos", fingerPos);
}

// Parses on each call and keeps nothing: "10;-20;0" gives {10, -20, 0}, while "10;-20" lacks a
// third part and gives nullopt.
std::optional<std::array<int, 3>> UDataOptionalGuide::FingerOffset() const { return UDataFormat::ParseVector(fingerPos); }
