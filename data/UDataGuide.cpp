/*
 * Loads a tutorial step and interprets those of its columns that are small texts. The fields keep
 * the raw text, and the methods parse it on each call without storing the result, so they follow
 * the current field values. Cutting and number reading are left to UDataFormat. Faulty text never
 * stops a step: offsets become nullopt, bad ids or records are dropped, and a malformed level
 * condition counts as met.
 */
#include "data/UDataGuide.h"

#include "data/UDataFormat.h"
#include "engine/core/Log.h"

UDATA_REGISTER(UDataGuide);

// Spellings such as openCOndition and describPos are repeated in the key constants and in
// InitValues, so correcting one place alone would split the names.
void UDataGuide::DeclareColumns(UDataColumns<UDataGuide>& c) {
    c.Column("name", &UDataGuide::name)
        .Column("step", &UDataGuide::step)
        .Column("selectTran", &UDataGuide::selectTran)
        .Column("clickBtn", &UDataGuide::clickBtn)
        .Column("targetPath", &UDataGuide::targetPath)
        .Column("recordStep", &UDataGuide::recordStep)
        .Column("guideType", &UDataGuide::guideType)
        .Column("nextStep", &UDataGuide::nextStep)
        .Column("fingerRotate", &UDataGuide::fingerRotate)
        .Column("flyTime", &UDataGuide::flyTime)
        .Column("scaleVal", &UDataGuide::scaleVal)
        .Column("closeUI", &UDataGuide::closeUI)
        .Column("openCOndition", &UDataGuide::openCOndition)
        .Column("guideUI", &UDataGuide::guideUI)
        .Column("uiCondition", &UDataGuide::uiCondition)
        .Column("levelCondition", &UDataGuide::levelCondition)
        .Column("waitTime", &UDataGuide::waitTime)
        .Column("guideAudio", &UDataGuide::guideAudio)
        .Column("foodStuff", &UDataGuide::foodStuff)
        .Column("dragPos", &UDataGuide::dragPos)
        .Column("describe", &UDataGuide::describe)
        .Column("describPos", &UDataGuide::describPos)
        .Column("foodArr", &UDataGuide::foodArr)
        .Column("stuffArr", &UDataGuide::stuffArr)
        .Column("foodStick", &UDataGuide::foodStick);
}

void UDataGuide::InitValues() {
    AddValue("id", id);
    AddValue("name", name);
    AddValue("step", step);
    AddValue("selectTran", selectTran);
    AddValue("clickBtn", clickBtn);
    AddValue("targetPath", targetPath);
    AddValue("recordStep", recordStep);
    AddValue("guideType", guideType);
    AddValue("nextStep", nextStep);
    AddValue("fingerRotate", fingerRotate);
    AddValue("flyTime", flyTime);
    AddValue("scaleVal", scaleVal);
    AddValue("closeUI", closeUI);
    AddValue("openCOndition", openCOndition);
    AddValue("guideUI", guideUI);
    AddValue("uiCondition", uiCondition);
    AddValue("levelCondition", levelCondition);
    AddValue("waitTime", waitTime);
    AddValue("guideAudio", guideAudio);
    AddValue("foodStuff", foodStuff);
    AddValue("dragPos", dragPos);
    AddValue("describe", describe);
    AddValue("describPos", describPos);
    AddValue("foodArr", foodArr);
    AddValue("stuffArr", stuffArr);
    AddValue("foodStick", foodStick);
}

// Extra parts are allowed here but not in DragOffset: "10;20;0;5" gives {10, 20, 0} as a finger
// offset and nullopt as a drag offset.
std::optional<std::array<int, 3>> UDataGuide::FingerOffset() const { return UDataFormat::ParseVector(fingerRotate, true); }

std::optional<std::array<int, 3>> UDataGuide::DragOffset() const { return UDataFormat::ParseVector(dragPos); }

bool UDataGuide::LevelConditionMet(int currentChapter, int chapterProgress) const {
    // These two forms mean no condition and must leave before the split, since neither has two
    // parts and both would be logged as format errors.
    if (levelCondition.empty() || levelCondition == "0") return true;
    std::vector<std::string_view> parts = UDataFormat::Split(levelCondition, ';');
    int chapter = 0, level = 0;
    // A single number, such as a station id, fails the size test and also counts as met, so a
    // caller that uses the column in that sense must not ask here.
    if (parts.size() != 2 || !UDataFormat::TryInt(parts[0], chapter) || !UDataFormat::TryInt(parts[1], level)) {
        engine::Debug::LogError("新手引导格式填写错误，levelCondition字段正确格式：1;2");
        return true;
    }
    // The chapter must be equal, not merely reached. "2;3" holds in chapter 2 from progress 3 on,
    // but not in chapter 3; "2;0" holds throughout chapter 2.
    return currentChapter == chapter && (level <= 0 || chapterProgress >= level);
}

// Ids keep their order and duplicates stay; blank pieces vanish without a log line.
std::vector<int> UDataGuide::FoodIds() const { return UDataFormat::IdList(foodArr, ';', {"UDataGuide", id, foodArr_引导食物}); }

std::vector<UDataGuide::StuffRecord> UDataGuide::StuffRecords() const {
    std::vector<StuffRecord> out;
    // Splitting an empty text would give one empty record and so a false error line for a step
    // without variants.
    if (stuffArr.empty()) return out;
    for (std::string_view record : UDataFormat::Split(stuffArr, '|')) {
        std::vector<std::string_view> parts = UDataFormat::Split(record, ';');
        StuffRecord r;
        // All three parts must read, or the record is dropped whole. Empty records are not
        // skipped: "7;2;1|" gives one record and one error line for the empty piece after the bar.
        // Each bad record is logged, unlike the single line of IdList.
        if (parts.size() == 3 && UDataFormat::TryInt(parts[0], r.stuffId) && UDataFormat::TryInt(parts[1], r.count) &&
            UDataFormat::TryInt(parts[2], r.index)) {
            out.push_back(r);
        } else {
            engine::Debug::LogError("新手引导格式填写错误，stuffArr: " + std::to_string(id) + " \"" + std::string(record) + "\"");
        }
    }
    return out;
}
