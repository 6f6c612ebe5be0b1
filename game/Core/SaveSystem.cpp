#include "game/Core/SaveSystem.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>

#include "engine/Platform/DataFolder.h"
#include "engine/Core/Log.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Trace.h"
#include "game/Core/SaveDataBase.h"
#include "game/Core/SaveFormat.h"

namespace Tessera::Core {

namespace fs = std::filesystem;

namespace {

using Bytes = SaveSystem::Bytes;

[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

struct FileRead {
    enum class Status { Ok, Missing, Unusable };
    Status status = Status::Missing;
    std::string reason;
    Bytes bytes;
};

// Only a plain file counts: a directory, a device or a pipe at a save path is damage, never a reason to
// block or to abort. Pending files are not followed through a link, since a save never makes one.
FileRead ReadRegular(const std::string& path, std::size_t limit, bool followLink = true) {
    FileRead r;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW));
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return r;
        r.status = FileRead::Status::Unusable;
        r.reason = errno == ELOOP ? "is a link" : std::system_category().message(errno);
        return r;
    }
    struct stat st {};
    r.status = FileRead::Status::Unusable;
    if (::fstat(fd, &st) != 0) {
        r.reason = std::system_category().message(errno);
    } else if (S_ISDIR(st.st_mode)) {
        r.reason = "is a directory";
    } else if (!S_ISREG(st.st_mode)) {
        r.reason = "is not a regular file";
    } else if (static_cast<std::uintmax_t>(st.st_size) > limit) {
        r.reason = "is " + std::to_string(st.st_size) + " bytes, more than any save (" + std::to_string(limit) + ")";
    } else {
        r.bytes.resize(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        while (done < r.bytes.size()) {
            const ssize_t n = ::read(fd, r.bytes.data() + done, r.bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                r.reason = std::system_category().message(errno);
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        r.bytes.resize(done);
        if (r.reason.empty()) r.status = FileRead::Status::Ok;
    }
    ::close(fd);
    return r;
}

constexpr std::size_t MaxSystemSize = 4096;

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Written to a new file, flushed to the disk and closed, so that a later rename publishes complete
// content only. The file is created afresh and never through a link: whatever stood at the path is gone.
void WriteDurable(const std::string& path, const Bytes& bytes) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno("cannot remove", path);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) ThrowErrno("cannot create", path);
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int e = errno;
            ::close(fd);
            errno = e;
            ThrowErrno("cannot write", path);
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int e = errno;
        ::close(fd);
        errno = e;
        ThrowErrno("cannot flush", path);
    }
    if (::close(fd) != 0) ThrowErrno("cannot close", path);
}

// Keeps what stands at `path` under the rejected name, replacing the previous generation; false when
// nothing stood there.
bool MoveAside(const std::string& path) {
    if (!Exists(path)) return false;
    const std::string kept = path + SaveSystem::RejectedSuffix;
    std::error_code ec;
    fs::remove_all(kept, ec);
    if (std::rename(path.c_str(), kept.c_str()) != 0) ThrowErrno("cannot keep aside", path);
    return true;
}

void Replace(const std::string& from, const std::string& to) {
    // A directory in the way would fail every save from now on.
    if (IsDirectory(to)) {
        MoveAside(to);
        Engine::Log::Error("save: " + to + " is a directory; moved to " + to + SaveSystem::RejectedSuffix);
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("cannot replace", to);
}

// Makes the renames themselves durable; a folder that cannot be opened is no reason to fail the save.
void SyncFolder(const std::string& dir) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::int32_t Filler() {
    // Its own source: the shared seeded one must not shift with every save.
    static std::random_device device;
    return static_cast<std::int32_t>(device() % 2147483647u);
}

std::string NameOf(const std::string& path) { return fs::path(path).filename().string(); }

// The decoders name the file themselves and the JSON library leads with its own tag; the log line names the
// file once, before this.
std::string CannotRead(const std::string& path, const std::exception& e) {
    std::string why = e.what();
    if (const std::string own = NameOf(path) + ": "; why.rfind(own, 0) == 0) why.erase(0, own.size());
    if (why.rfind("[json.exception.", 0) == 0)
        if (const auto end = why.find("] "); end != std::string::npos) why.erase(0, end + 2);
    return "cannot be read: " + why;
}

}  // namespace

SaveSystem::~SaveSystem() {
    if (lockFd_ >= 0) ::close(lockFd_);
}

void SaveSystem::Awake() {
    if (!CheckSingleton()) return;
    if (!Object()->Parent()) Engine::DontDestroyOnLoad(Object());
    LockFolder();
    // A file failure at creation must not take the game down, nor keep the later steps from running:
    // the defaults stay in memory and the next save tries again.
    auto guarded = [](const std::function<void()>& step) {
        try {
            step();
        } catch (const std::exception& e) {
            Engine::Log::Error(std::string("save: ") + e.what());
        }
    };
    guarded([this] { FinishReplacement(); });
    guarded([this] {
        // Without system.bin a game.bin has no digest: the load rejects it and keeps it (or restores the
        // backup), rather than a save of the defaults writing over it here.
        CheckExistFile(SystemFile, [this] {
            if (!Exists(PathOf(GameFile)) && !Exists(PathOf(GameFile) + BackupSuffix)) Save();
        });
    });
    guarded([this] { Load(); });
}

void SaveSystem::LockFolder() {
    // Two processes on one folder would replace each other's pending files; the lock ends with the process.
    const std::string dir = GetPersistentPath();
    std::error_code ec;
    fs::create_directories(dir, ec);
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // not a folder at all: every save fails loudly on its own
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            refused_ = true;
            throw FolderInUse("the data folder " + dir +
                              " is in use by another Tessera process; close that one first (this one writes nothing there)");
        }
        Engine::Log::Warning("save: cannot lock the data folder " + dir + ": " + std::system_category().message(e));
        return;
    }
    lockFd_ = fd;
}

std::string SaveSystem::GetPersistentPath() const { return Engine::Runtime::Require().Options().dataDir; }

std::string SaveSystem::GetInternalPath() const {
    return Engine::Runtime::Require().GetSettings().GetString("save", "internalDir", "");
}

std::string SaveSystem::PathOf(const std::string& name) const { return GetPersistentPath() + "/" + name; }

void SaveSystem::CheckExistFile(const std::string& name, const std::function<void()>& act) {
    const std::string path = PathOf(name);
    if (Exists(path)) return;
    const std::string internal = GetInternalPath();
    if (!internal.empty() && fs::exists(internal + "/" + name)) {
        fs::create_directories(GetPersistentPath());
        fs::copy_file(internal + "/" + name, path, fs::copy_options::overwrite_existing);
        return;
    }
    if (act) act();
}

SaveSystem::Bytes SaveSystem::EnCrypt(const Bytes& plain) const { return SaveFormat::Encrypt(plain, AesKey(), AesIV()); }

SaveSystem::Bytes SaveSystem::Decrypt(const Bytes& cipher) const { return SaveFormat::Decrypt(cipher, AesKey(), AesIV()); }

std::string SaveSystem::GetHash(std::istream& file) {
    file.clear();
    file.seekg(0);
    const Bytes all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.clear();
    file.seekg(0);
    return SaveFormat::Digest(all);
}

void SaveSystem::Save() {
    if (_IsIgnoreSave) return;
    if (refused_) throw FolderInUse("the data folder " + GetPersistentPath() + " is in use by another Tessera process");
    const Bytes cipher = EnCrypt(SaveFormat::EncodeString(_AppData().ToJson()));
    const std::string hash = SaveFormat::Digest(cipher);
    const Bytes system = SaveFormat::EncodeSystem(hash, {Filler(), Filler(), Filler(), Filler(), Filler()});

    // Both files go to pending copies first; the originals are replaced only once both are on the disk,
    // and a load finishes a replacement that was cut short (FinishReplacement).
    const std::string dir = GetPersistentPath();
    fs::create_directories(dir);
    const std::string game = PathOf(GameFile), sys = PathOf(SystemFile);
    const std::string gameNew = game + PendingSuffix, sysNew = sys + PendingSuffix;
    bool gameReplaced = false;
    try {
        WriteDurable(gameNew, cipher);
        Step(WriteStep::GameWritten);
        WriteDurable(sysNew, system);
        Step(WriteStep::SystemWritten);
        // Before the current pair is replaced: a death from here on leaves the backup whole.
        if (!goodGame_.empty()) {
            WriteDurable(game + BackupSuffix, goodGame_);
            WriteDurable(sys + BackupSuffix, goodSystem_);
            Step(WriteStep::BackupWritten);
        }
        Replace(gameNew, game);
        gameReplaced = true;
        Step(WriteStep::GameReplaced);
        Replace(sysNew, sys);
        SyncFolder(dir);
        Step(WriteStep::SystemReplaced);
    } catch (...) {
        // Before the first replacement the previous pair is whole: drop the copies. After it, the pending
        // system.bin is what matches game.bin, so it stays for the next load to put in place.
        if (!gameReplaced) {
            ::unlink(gameNew.c_str());
            ::unlink(sysNew.c_str());
        } else {
            Engine::DataFolder::Written();
        }
        Engine::Trace::Event("save", {{"op", "write"}, {"ok", false}});
        throw;
    }
    _System.HashCode = hash;
    goodGame_ = cipher;
    goodSystem_ = system;
    Engine::Trace::Event("save", {{"op", "write"}, {"ok", true}, {"bytes", cipher.size()}});
    Engine::DataFolder::Written();
    CompletedSave();
}

SaveSystem::PairPaths SaveSystem::PairAfterPending(const std::string& dir) {
    const std::string game = dir + "/" + GameFile, sys = dir + "/" + SystemFile;
    const std::string gameNew = game + PendingSuffix, sysNew = sys + PendingSuffix;
    std::string pendingHash;
    if (FileRead r = ReadRegular(sysNew, MaxSystemSize, false); r.status == FileRead::Status::Ok) try {
            pendingHash = SaveFormat::DecodeSystem(r.bytes).HashCode;
        } catch (const std::exception&) {
            // Cut short while being written: the previous pair stands.
        }
    if (pendingHash.empty()) return {game, sys};
    auto digestOf = [](const std::string& path, bool followLink) {
        FileRead r = ReadRegular(path, MaxGameSize, followLink);
        return r.status == FileRead::Status::Ok ? SaveFormat::Digest(r.bytes) : std::string();
    };
    if (digestOf(gameNew, false) == pendingHash) return {gameNew, sysNew};
    if (digestOf(game, true) == pendingHash) return {game, sysNew};
    return {game, sys};
}

bool SaveSystem::FinishReplacement() {
    const std::string game = PathOf(GameFile), sys = PathOf(SystemFile);
    const std::string gameNew = game + PendingSuffix, sysNew = sys + PendingSuffix;
    // Something at a pending path that is not a file a save wrote (a directory, a link) is kept aside.
    for (const std::string& pending : {gameNew, sysNew}) {
        struct stat st {};
        if (::lstat(pending.c_str(), &st) != 0 || S_ISREG(st.st_mode)) continue;
        MoveAside(pending);
        Engine::Log::Error("save: " + pending + (S_ISDIR(st.st_mode) ? " is a directory" : " is not a regular file") +
                           ", not a save cut short; moved to " + NameOf(pending) + RejectedSuffix);
    }
    if (!Exists(gameNew) && !Exists(sysNew)) return false;

    const PairPaths use = PairAfterPending(GetPersistentPath());
    std::string done = "none";
    if (use.game == gameNew) {
        Replace(gameNew, game);
        Replace(sysNew, sys);
        done = "both";
    } else if (use.system == sysNew) {
        Replace(sysNew, sys);
        done = "system";
    }
    ::unlink(gameNew.c_str());
    ::unlink(sysNew.c_str());
    SyncFolder(GetPersistentPath());
    Engine::Trace::Event("save", {{"op", "recover"}, {"completed", done}});
    Engine::DataFolder::Written();
    return done != "none";
}

void SaveSystem::LoadSystemData() {
    FileRead r = ReadRegular(PathOf(SystemFile), MaxSystemSize);
    if (r.status != FileRead::Status::Ok) return;
    try {
        const SaveFormat::SystemFields f = SaveFormat::DecodeSystem(r.bytes);
        _System.Version = f.Version;
        _System.HashCode = f.HashCode;
    } catch (const std::exception&) {
        // A short or unreadable companion file leaves what is known; the digest check decides.
    }
}

SaveSystem::PairRead SaveSystem::ReadPair(const std::string& gamePath, const std::string& systemPath,
                                          std::string_view key, std::string_view iv,
                                          const std::function<void(const std::string&)>& map) {
    // A wrong cipher setting is the build's fault, not the save's: it must not get a good pair rejected.
    if (key.size() != SaveFormat::CipherSize || iv.size() != SaveFormat::CipherSize)
        throw std::invalid_argument("save cipher key and IV must be 16 bytes each");
    PairRead p;
    auto reject = [&p](PairRead::Result result, const std::string& file, const std::string& reason) {
        p.result = result;
        p.file = file;
        p.reason = reason;
        return p;
    };
    using Result = PairRead::Result;
    FileRead sys = ReadRegular(systemPath, MaxSystemSize);
    FileRead game = ReadRegular(gamePath, MaxGameSize);
    p.system = sys.bytes;
    p.game = game.bytes;
    if (game.status == FileRead::Status::Missing) {
        if (sys.status == FileRead::Status::Missing) return p;
        return reject(Result::Unreadable, gamePath, "is missing");
    }
    if (game.status == FileRead::Status::Unusable) return reject(Result::Corrupt, gamePath, game.reason);
    if (sys.status == FileRead::Status::Missing) return reject(Result::Corrupt, systemPath, "is missing, so game.bin has no digest");
    if (sys.status == FileRead::Status::Unusable) return reject(Result::Corrupt, systemPath, sys.reason);
    std::string hash;
    try {
        hash = SaveFormat::DecodeSystem(sys.bytes).HashCode;
    } catch (const std::exception& e) {
        return reject(Result::Corrupt, systemPath, CannotRead(systemPath, e));
    }
    if (hash.empty()) return reject(Result::Corrupt, systemPath, "holds no digest");
    if (hash != SaveFormat::Digest(game.bytes)) return reject(Result::Corrupt, gamePath, "does not match the digest in system.bin");
    try {
        map(SaveFormat::DecodeString(SaveFormat::Decrypt(game.bytes, key, iv)));
    } catch (const std::exception& e) {
        return reject(Result::Unreadable, gamePath, CannotRead(gamePath, e));
    }
    p.result = Result::Ok;
    return p;
}

SaveSystem::Inspection SaveSystem::Inspect(const std::string& dir, std::string_view key, std::string_view iv,
                                           const std::function<void(const std::string&)>& map) {
    Inspection found;
    const PairPaths paths = PairAfterPending(dir);
    found.current = ReadPair(paths.game, paths.system, key, iv, map);
    const std::string game = dir + "/" + GameFile, sys = dir + "/" + SystemFile;
    // No pair but a backup: the pair was lost, not never written.
    if (found.current.result == PairRead::Result::Missing && Exists(game + BackupSuffix)) {
        found.current.result = PairRead::Result::Unreadable;
        found.current.file = game;
        found.current.reason = "and system.bin are missing";
    }
    if (found.current.result == PairRead::Result::Corrupt || found.current.result == PairRead::Result::Unreadable)
        found.backup = ReadPair(game + BackupSuffix, sys + BackupSuffix, key, iv, map);
    return found;
}

void SaveSystem::Load() {
    if (refused_) return;
    LoadSystemData();
    const std::string key = AesKey(), iv = AesIV();
    auto map = [this](const std::string& json) { LoadJson(json); };
    const std::string game = PathOf(GameFile), sys = PathOf(SystemFile);
    const Inspection found = Inspect(GetPersistentPath(), key, iv, map);
    const PairRead& current = found.current;
    if (current.result == PairRead::Result::Ok || current.result == PairRead::Result::Missing) {
        if (current.result == PairRead::Result::Ok) {
            goodGame_ = current.game;
            goodSystem_ = current.system;
        }
        Engine::Trace::Event("save", {{"op", "load"}, {"result", current.result == PairRead::Result::Ok ? "ok" : "missing"}});
        CompletedLoad();
        return;
    }

    // Rejected: kept aside, so that the next save cannot destroy it; then the backup, when it is good.
    const bool corrupt = current.result == PairRead::Result::Corrupt;
    if (corrupt) Engine::Log::Error("ファイル破損");
    std::string line = "save: " + current.file + " " + current.reason;
    try {
        std::string kept;
        for (const std::string& path : {game, sys})
            if (MoveAside(path)) kept += (kept.empty() ? "" : " and ") + NameOf(path) + RejectedSuffix;
        if (!kept.empty()) line += "; kept as " + kept;
    } catch (...) {
        Engine::Log::Error(line + "; it cannot be kept aside, so nothing is loaded");
        CompletedLoad();
        throw;
    }
    const PairRead& backup = found.backup;
    const bool restored = backup.result == PairRead::Result::Ok;
    if (restored) {
        line += "; progress is restored from the backup pair " + NameOf(game) + BackupSuffix;
    } else {
        line += "; progress starts over from defaults";
        if (backup.result != PairRead::Result::Missing)
            line += " (the backup is unusable too: " + NameOf(backup.file) + " " + backup.reason + ")";
    }
    Engine::Log::Error(line);
    Engine::Trace::Event("save", {{"op", "load"},
                                  {"result", corrupt ? "corrupt" : "unreadable"},
                                  {"file", NameOf(current.file)},
                                  {"reason", current.reason},
                                  {"restored", restored}});
    // A damaged pair gets the defaults written at once; a restored backup becomes the current pair.
    if (!corrupt && !restored) {
        CompletedLoad();
        return;
    }
    try {
        Save();
    } catch (...) {
        CompletedLoad();
        throw;
    }
    CompletedLoad();
}

}  // namespace Tessera::Core
