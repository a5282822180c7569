#pragma once
// The key-value preference store the game saves its progress in.
//
// Reads see every earlier set at once. Inside a frame (BeginFrame .. EndFrame, driven by the world's
// frame loop) the sets are kept and written together in one transaction by EndFrame, so state changed
// by one action is saved whole or not at all. Outside a frame every set is written at once.
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual bool HasKey(std::string_view key) const = 0;
    // A missing key, or a key holding the other kind of value, reads as the default.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteAll() = 0;

    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    // Ends a frame that failed half-way (it threw): its sets are dropped and never written, and reads
    // return to what they were when the frame began.
    virtual void AbandonFrame() = 0;
    // Writes everything still pending (called on exit).
    virtual void Flush() = 0;
};

// The store the game reads and writes. An in-memory store until one is installed.
PreferenceStore& Preferences();
// Installs `store` as the game's store and returns the previous one (flushed first).
std::unique_ptr<PreferenceStore> SetPreferences(std::unique_ptr<PreferenceStore> store);

}  // namespace Engine
