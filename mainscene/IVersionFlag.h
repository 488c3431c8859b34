#pragma once

/// The main scene's version switch as the fingering view sees it: whether this is the 3D
/// version of the scene.
class IVersionFlag {
public:
    virtual ~IVersionFlag() = default;
    virtual bool IsThreeDVersion() const = 0;
};
