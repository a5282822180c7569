#pragma once
// GUIDObject: a component with a fixed identifier, given in the scene and never changed at run time.
// Buy zones use it as the preference key of their saved record.
#include <string>

#include "engine/core/Component.h"

class GUIDObject : public Engine::Component {
public:
    const std::string& GUID() const { return _guid; }

    // Scene setting.
    std::string _guid;
};
