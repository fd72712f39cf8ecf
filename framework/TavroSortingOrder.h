#pragma once
// TavroSortingOrder: gives every renderer on its own object the sorting order sortingOrder, once
// when it starts (with autoPlay) and on each SetSortingOrder, then disables itself.
#include "engine/core/Component.h"

class TavroSortingOrder : public engine::Component {
public:
    int sortingOrder = 200;
    bool autoPlay = true;

    void SetSortingOrder();
    // Logs "当前序列" and each renderer's order.
    void GetOrder();

protected:
    void Start() override;
};
