#pragma once
// StuffModelType: a station row's modelType, which names its behaviour. Member names are the
// design's own; the comment after each gives the behaviour class.
enum class StuffModelType : int {
    空 = 0,          // none: no behaviour, not tappable
    单品 = 1,        // single item: StuffSingle
    多个单品 = 2,    // several single items: StuffMuchSingle
    单品多个 = 3,    // one item, several cups: StuffSingleMuch
    特殊单品多个 = 4,  // special: one item, several cups (a tray): StuffSpecialSingleMuch
    单品自动分发 = 5,  // single item, handed on automatically: StuffSingleAutoHand
    纯展示 = 6,      // display only: StuffSingleDisplay
    特殊多个单品 = 7,  // special: several single items: StuffMuchSingle
    特殊单品自动分发 = 8,  // special: single item, handed on automatically: SpecialStuffSingleAutoHand
};
