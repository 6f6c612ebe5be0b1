// Owns the save files: loads them when created, writes both on Save(), and starts over from default
// data when game.bin does not match the digest in system.bin.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/Core/Singleton.h"
#include "game/Core/SystemData.h"

namespace Tessera::Core {

class SaveDataBase;

class SaveSystem : public Singleton<SaveSystem> {
public:
    using Bytes = std::vector<std::uint8_t>;
    static constexpr const char* SystemFile = "system.bin";
    static constexpr const char* GameFile = "game.bin";
    // A save writes both files beside the originals under this suffix before it replaces them.
    static constexpr const char* PendingSuffix = ".new";

    // The moments of a save between which a program can die; a test hook sees each one.
    enum class WriteStep { GameWritten, SystemWritten, GameReplaced, SystemReplaced };
    using WriteHook = std::function<void(WriteStep)>;

    ~SaveSystem() override;

    bool IsIgnoreSave() const { return _IsIgnoreSave; }
    void SetIsIgnoreSave(bool v) { _IsIgnoreSave = v; }
    const SystemData& System() const { return _System; }

    void Awake() override;

    // Writes both files from the data object; a write failure propagates and leaves the previous pair.
    void Save();
    // Reads both files into the data object; a damaged game.bin resets it to defaults and rewrites both.
    void Load();
    void LoadSystemData();
    // Runs `act` when `name` is in neither the data folder nor (copied from there) the internal folder.
    void CheckExistFile(const std::string& name, const std::function<void()>& act);
    // Completes or discards a save that was cut short; true when it completed one.
    bool FinishReplacement();

    Bytes EnCrypt(const Bytes& plain) const;
    Bytes Decrypt(const Bytes& cipher) const;
    // Digest of an open file, read from its start; the read position is back at the start afterwards.
    static std::string GetHash(std::istream& file);
    // The installed application's own files folder ("internalDir" of the save settings; none on desktop).
    std::string GetInternalPath() const;
    std::string GetPersistentPath() const;

    void SetWriteHook(WriteHook hook) { writeHook_ = std::move(hook); }

protected:
    virtual std::string AesIV() const = 0;
    virtual std::string AesKey() const = 0;
    virtual const SaveDataBase& _AppData() const = 0;
    virtual void LoadJson(const std::string& json) = 0;
    virtual void CompletedSave() = 0;
    virtual void CompletedLoad() = 0;

private:
    std::string PathOf(const std::string& name) const;
    void Step(WriteStep step) const {
        if (writeHook_) writeHook_(step);
    }

    bool _IsIgnoreSave = false;
    SystemData _System;
    WriteHook writeHook_;
};

}  // namespace Tessera::Core
