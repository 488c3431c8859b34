#pragma once

#include <string>

/// Implemented by the component that owns the main screen's state; the instrument and naming
/// list entries find the active one in the loaded scenes and hand it the user's choice.
class ICatalogueSelectionHandler {
public:
    virtual ~ICatalogueSelectionHandler() = default;
    virtual void SetFluteByName(const std::string& name, bool generateKeyboard) = 0;
    virtual void SetNamingByName(const std::string& name) = 0;
};
