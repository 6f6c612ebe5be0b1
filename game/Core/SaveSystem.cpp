#include "game/Core/SaveSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <system_error>

#include "engine/Core/Log.h"
#include "engine/Core/Settings.h"
#include "engine/Core/Trace.h"
#include "game/Core/SaveDataBase.h"
#include "game/Core/SaveFormat.h"

namespace Tessera::Core {

namespace fs = std::filesystem;

namespace {

std::optional<SaveSystem::Bytes> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return SaveSystem::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

[[noreturn]] void ThrowErrno(const std::string& what, const std::string& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path);
}

// Written, flushed to the disk and closed, so that a later rename publishes complete content only.
void WriteDurable(const std::string& path, const SaveSystem::Bytes& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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

void Replace(const std::string& from, const std::string& to) {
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

}  // namespace

SaveSystem::~SaveSystem() = default;

void SaveSystem::Awake() {
    if (!CheckSingleton()) return;
    if (!Object()->Parent()) Engine::DontDestroyOnLoad(Object());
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
    guarded([this] { CheckExistFile(SystemFile, [this] { Save(); }); });
    guarded([this] { Load(); });
}

std::string SaveSystem::GetPersistentPath() const { return Engine::Runtime::Require().Options().dataDir; }

std::string SaveSystem::GetInternalPath() const {
    return Engine::Runtime::Require().GetSettings().GetString("save", "internalDir", "");
}

std::string SaveSystem::PathOf(const std::string& name) const { return GetPersistentPath() + "/" + name; }

void SaveSystem::CheckExistFile(const std::string& name, const std::function<void()>& act) {
    const std::string path = PathOf(name);
    if (fs::exists(path)) return;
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
            std::error_code ec;
            fs::remove(gameNew, ec);
            fs::remove(sysNew, ec);
        }
        Engine::Trace::Event("save", {{"op", "write"}, {"ok", false}});
        throw;
    }
    _System.HashCode = hash;
    Engine::Trace::Event("save", {{"op", "write"}, {"ok", true}, {"bytes", cipher.size()}});
    CompletedSave();
}

bool SaveSystem::FinishReplacement() {
    const std::string game = PathOf(GameFile), sys = PathOf(SystemFile);
    const std::string gameNew = game + PendingSuffix, sysNew = sys + PendingSuffix;
    const bool hasGameNew = fs::exists(gameNew), hasSysNew = fs::exists(sysNew);
    if (!hasGameNew && !hasSysNew) return false;

    std::string pendingHash;
    if (auto bytes = ReadFile(sysNew)) try {
            pendingHash = SaveFormat::DecodeSystem(*bytes).HashCode;
        } catch (const std::exception&) {
            // Cut short while being written: the previous pair stands.
        }
    auto digestOf = [](const std::string& path) -> std::string {
        auto bytes = ReadFile(path);
        return bytes ? SaveFormat::Digest(*bytes) : std::string();
    };
    std::string done;
    if (!pendingHash.empty() && hasGameNew && digestOf(gameNew) == pendingHash) {
        Replace(gameNew, game);
        Replace(sysNew, sys);
        done = "both";
    } else if (!pendingHash.empty() && digestOf(game) == pendingHash) {
        Replace(sysNew, sys);
        done = "system";
    }
    std::error_code ec;
    fs::remove(gameNew, ec);
    fs::remove(sysNew, ec);
    SyncFolder(GetPersistentPath());
    Engine::Trace::Event("save", {{"op", "recover"}, {"completed", done.empty() ? "none" : done}});
    return !done.empty();
}

void SaveSystem::LoadSystemData() {
    auto bytes = ReadFile(PathOf(SystemFile));
    if (!bytes) return;
    try {
        const SaveFormat::SystemFields f = SaveFormat::DecodeSystem(*bytes);
        _System.Version = f.Version;
        _System.HashCode = f.HashCode;
    } catch (const std::exception&) {
        // A short or unreadable companion file leaves what is known; the digest check decides.
    }
}

void SaveSystem::Load() {
    LoadSystemData();
    std::string result = "ok";
    bool corrupt = false;
    try {
        std::ifstream file(PathOf(GameFile), std::ios::binary);
        if (!file) throw std::runtime_error("no game.bin");
        const std::string digest = GetHash(file);
        if (_System.HashCode.empty() || _System.HashCode != digest) {
            Engine::Log::Error("ファイル破損");
            corrupt = true;
            result = "corrupt";
        } else {
            const Bytes all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
            LoadJson(SaveFormat::DecodeString(Decrypt(all)));
        }
    } catch (const std::exception& e) {
        // Defaults stay in memory and the files as they are, until the next save.
        result = std::string("unreadable: ") + e.what();
    }
    Engine::Trace::Event("save", {{"op", "load"}, {"result", result}});
    if (!corrupt) {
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
