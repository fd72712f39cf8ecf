/*
 * Gathers fixed text constants in two nested classes that act as plain scopes: there is no state,
 * and no object has to be made. One group holds complete names, the other holds only the
 * beginnings of names, which need a suffix before they can be looked up.
 */
#pragma once
// RecordDataManager: panel names (each value equals its name; they name the layouts the panel
// manager opens) and sprite-name prefixes completed with a number or a name.

class RecordDataManager {
public:
    // The value, not the identifier, is what a look-up by name sees, so changing a string here
    // means renaming the layout it names as well. These are C strings: == between two pointers
    // compares addresses, so compare them as std::string or std::string_view.
    class UIPanelName {
    public:
        static constexpr const char* TimeGiftWindows = "TimeGiftWindows";
        static constexpr const char* TestChapterWindows = "TestChapterWindows";
        static constexpr const char* ServerGiftWindows = "ServerGiftWindows";
        static constexpr const char* BirthActivityUI = "BirthActivityUI";
        static constexpr const char* ActivityLevelWindows = "ActivityLevelWindows";
        static constexpr const char* ActivitySettleWindows = "ActivitySettleWindows";
        static constexpr const char* ActivityIntroduceWindows = "ActivityIntroduceWindows";
        static constexpr const char* ACExitTipWindows = "ACExitTipWindows";
        static constexpr const char* ACEggWindows = "ACEggWindows";
        static constexpr const char* AutoModeUI = "AutoModeUI";
        static constexpr const char* UserSetWindows = "UserSetWindows";
        static constexpr const char* AutoLevelWindows = "AutoLevelWindows";
        static constexpr const char* AutoAccelerateWindows = "AutoAccelerateWindows";
        static constexpr const char* AutoGetShowWindows = "AutoGetShowWindows";
        static constexpr const char* AutoBuffBuyWindows = "AutoBuffBuyWindows";
        static constexpr const char* AutoBuildLvWindows = "AutoBuildLvWindows";
        static constexpr const char* AutoRankApplyWindows = "AutoRankApplyWindows";
        static constexpr const char* AutoRankWindows = "AutoRankWindows";
        static constexpr const char* AutoBeneDoubleWindows = "AutoBeneDoubleWindows";
        static constexpr const char* AutoRankSettWindows = "AutoRankSettWindows";
        static constexpr const char* TestAutoDataWindows = "TestAutoDataWindows";
        static constexpr const char* AutoOfflineWindows = "AutoOfflineWindows";
    };

    // A const char* cannot be joined to a number with +, which would move the pointer instead;
    // make a std::string first and append the number as text.
    class PrefixName {
    public:
        static constexpr const char* UserHeadPrefix = "head";          // + head icon number
        static constexpr const char* BuildIcon = "Img_";               // + idle building name
        static constexpr const char* RiderIcon = "rider";              // + rider number
        static constexpr const char* AutoBuildFoodIcon = "AutoBuildFood_";
        // The zero belongs to the prefix, so road 3 gives "Img_road_03", and a two-digit number
        // would give three digits.
        static constexpr const char* RoadIcon = "Img_road_0";          // + road number
        static constexpr const char* PathWayIcon = "pathWay";          // + path number
    };
};
