#pragma once
// The benchmark panel: a screen-space canvas with a grid of items, each an image with a button,
// every fifth with an icon child (about 200 objects in all). Other benchmarks build the same
// panel and add their own work to it (running tweens on items, for instance).
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uibench {

struct Panel {
    engine::GameObject* canvas = nullptr;
    engine::RectTransform* grid = nullptr;
    std::vector<engine::RectTransform*> items;
    int objects = 0;
};

inline Panel BuildPanel(int itemCount = 160) {
    using namespace engine;
    Panel p;
    p.canvas = GameObject::Create("Canvas");
    p.canvas->AddComponent<RectTransform>();
    p.canvas->AddComponent<Canvas>();
    p.canvas->AddComponent<CanvasScaler>();
    GameObject* grid = GameObject::Create("Grid", p.canvas->transform());
    p.grid = grid->AddComponent<RectTransform>();
    p.grid->SetAnchorMin({0, 0});
    p.grid->SetAnchorMax({1, 1});
    p.grid->SetSizeDelta({0, 0});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {120, 120};
    layout->spacing = {8, 8};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 8;
    p.objects = 2;
    for (int i = 0; i < itemCount; ++i) {
        GameObject* item = GameObject::Create("Item" + std::to_string(i), p.grid->transform());
        p.items.push_back(item->AddComponent<RectTransform>());
        item->AddComponent<Image>()->color = {0.2f, 0.4f, 0.8f, 1};
        item->AddComponent<Button>();
        ++p.objects;
        if (i % 5 == 0) {
            GameObject* icon = GameObject::Create("Icon", item->transform());
            icon->AddComponent<RectTransform>()->SetSizeDelta({60, 60});
            auto* img = icon->AddComponent<Image>();
            img->type = Image::Type::Filled;
            img->fillAmount = 0.7f;
            img->raycastTarget = false;
            ++p.objects;
        }
    }
    return p;
}

}  // namespace uibench
