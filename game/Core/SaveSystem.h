// Owns the save files: loads them when created, writes both on Save(), and starts over from the backup
// pair or from default data when game.bin does not match the digest in system.bin or cannot be read.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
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
    // The last pair known to be good before the current one, restored when the current one is rejected.
    static constexpr const char* BackupSuffix = ".bak";
    // Where a rejected file is kept, one generation, instead of being overwritten.
    static constexpr const char* RejectedSuffix = ".rejected";
    // Far beyond any real save: a larger game.bin is damage, not something to decrypt.
    static constexpr std::size_t MaxGameSize = std::size_t{4} << 20;

    // Another process holds the data folder; this one must neither read nor write it.
    class FolderInUse : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // One pair of files read and checked as a start reads them; nothing in the folder changes.
    struct PairRead {
        // Corrupt: rejected by its digest (or unusable files); Unreadable: it verifies (or game.bin is
        // missing) but its content cannot be decrypted, decoded or mapped.
        enum class Result { Ok, Missing, Corrupt, Unreadable };
        Result result = Result::Missing;
        std::string file;  // the file at fault
        std::string reason;
        Bytes game, system;
    };
    // `map` receives the decoded JSON text and throws when it cannot be mapped. Throws only for a bad key or IV.
    static PairRead ReadPair(const std::string& gamePath, const std::string& systemPath, std::string_view key,
                             std::string_view iv, const std::function<void(const std::string&)>& map);
    // What a start reads in `dir`: the current pair and, when that is rejected, the backup pair. A good
    // pair is handed to `map`; nothing in the folder changes.
    struct Inspection {
        PairRead current, backup;
    };
    static Inspection Inspect(const std::string& dir, std::string_view key, std::string_view iv,
                              const std::function<void(const std::string&)>& map);
    // The files a start reads in `dir` once it has completed or discarded an interrupted save.
    struct PairPaths {
        std::string game, system;
    };
    static PairPaths PairAfterPending(const std::string& dir);

    // The moments of a save between which a program can die; a test hook sees each one.
    enum class WriteStep { GameWritten, SystemWritten, BackupWritten, GameReplaced, SystemReplaced };
    using WriteHook = std::function<void(WriteStep)>;

    ~SaveSystem() override;

    bool IsIgnoreSave() const { return _IsIgnoreSave; }
    void SetIsIgnoreSave(bool v) { _IsIgnoreSave = v; }
    const SystemData& System() const { return _System; }

    // Locks the data folder first: throws FolderInUse when another process has it.
    void Awake() override;

    // Writes both files from the data object, the pair it replaces becoming the backup; a write failure
    // propagates and leaves the previous pair.
    void Save();
    // Reads both files into the data object. A rejected pair is kept aside under RejectedSuffix; then the
    // backup pair is loaded when it is good, else the defaults stay (and, for a damaged pair, are saved).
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
    void LockFolder();
    void Step(WriteStep step) const {
        if (writeHook_) writeHook_(step);
    }

    bool _IsIgnoreSave = false;
    SystemData _System;
    WriteHook writeHook_;
    int lockFd_ = -1;
    bool refused_ = false;
    // The bytes of the last pair read or written whole: what the next save keeps as the backup.
    Bytes goodGame_, goodSystem_;
};

}  // namespace Tessera::Core
