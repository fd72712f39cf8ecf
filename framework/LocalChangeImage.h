#pragma once
// LocalChangeImage: a picture chosen by the language. When created it puts on the Image of its
// object the named sprite (LoadSpriteManager, "LoadSprite/" + name) whose name is the language
// text of ImageLocalName, without native sizing. So one layout shows a different picture per
// language. A missing key or sprite leaves the picture as it was (and is logged).
#include <string>

#include "engine/core/Component.h"

class LocalChangeImage : public engine::Component {
public:
    std::string ImageLocalName;

protected:
    void Awake() override;
};
