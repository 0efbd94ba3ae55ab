#pragma once

#include <sys/stat.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/MadeFiles.h"
#include "base/Result.h"

namespace orvex {

// What a save could not keep of the file it replaced, one sentence each that names the file:
// an owner or a group the process may not give, extended attributes the new file did not take.
using SaveNotes = std::vector<std::string>;

// The one way this program writes a file. The bytes go to a new working file made exclusively
// beside the target, with the former target's permissions; Commit() puts it in the target's
// place only when it is complete and on the disk, so the target holds either its former bytes
// or all the new ones, also after a crash or a power cut. Unless committed, the working file
// is removed when the SaveFile goes, on every path out, failures included, and when a signal
// ends the process (MadeFiles).
//
// The commit swaps the working file with the target in one step where the file system can
// (an exchange), and then checks that what it swapped out is the file the save set out to
// replace, as it was: when another program changed or replaced the target in the meantime,
// the swap is undone and the save fails, so that nothing another program wrote is lost.
// Without an exchange the same check runs right before a plain rename.
//
// A target that is a symbolic link is saved through: the file the link points to is written
// and the link stays, only where the system itself would follow the link (FollowLinks).
// Messages name the target as the caller gave it (DisplayName), never the working file.
//
// A target that exists must be one this process may write and replace: a read-only file is
// refused, as it is by every program that opens it for writing, rather than replaced by a new
// file, and so is a file in a sticky folder (as /tmp is) that neither this user nor the
// folder's owner owns, which the system would not let the save replace. The new file gets
// the former one's permissions, its owner and group where the process may give them (as root
// it may), and its extended attributes. Working files of the target that crashed saves left
// are removed (RemoveAbandonedWorkingFile). What the new file could not take of the former
// one is no failure: the save goes on, and notes() says what was lost.
class SaveFile {
public:
    static Result<SaveFile> Create(const std::filesystem::path& target);
    // The same for a target whose links the caller has followed already: destination is
    // FollowLinks(target).
    static Result<SaveFile> Create(const std::filesystem::path& target,
                                   const std::filesystem::path& destination);
    // A file made anew (to be put in place with CommitNew) with the permissions, owner, group
    // and extended attributes of model, as a copy of model should have.
    static Result<SaveFile> CreateLike(const std::filesystem::path& target,
                                       const std::filesystem::path& model);
    SaveFile(SaveFile&& other) noexcept;
    SaveFile& operator=(SaveFile&& other) noexcept;
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;
    ~SaveFile();

    // The target as given, and the file that Commit() replaces (the target, links followed).
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& destination() const { return destination_; }

    // What the new file could not take of the former one, known once the SaveFile is made
    // and still there after Commit().
    const SaveNotes& notes() const { return notes_; }

    // Writes bytes where the last write ended (at the start for a new file).
    Status Write(std::span<const std::uint8_t> bytes);

    // The file the save replaces, as the caller read it (its status), when that is not the
    // one Create() found: the commit checks against it instead.
    void ReplacesAsRead(const struct stat& read) { former_ = read; }

    // Writes out what is buffered, flushes the file to the disk, checks that the destination
    // is still the file the save replaces (or still no file), puts the new file in its place
    // and flushes the folder, so that the new name survives a crash too. When given, lastCheck
    // runs right before the new file goes in place; its failure drops the file instead.
    // Fails with ErrorKind::Changed or NotFound, putting nothing in place, when another
    // program changed, replaced, made or removed the destination during the save.
    Status Commit(const std::function<Status()>& lastCheck = {});
    // The same for a destination that must not exist yet (a backup): fails, replacing
    // nothing, when a file of that name has appeared meanwhile.
    Status CommitNew();

    // Drops the working file now.
    void Discard();

private:
    static Result<SaveFile> Make(const std::filesystem::path& target,
                                 const std::filesystem::path& destination,
                                 const std::filesystem::path& model);
    SaveFile(std::filesystem::path target, std::filesystem::path destination,
             std::filesystem::path working, int fd, SaveNotes notes,
             std::optional<struct stat> former);
    Status Flush();
    Status Finish(bool replace, const std::function<Status()>& lastCheck);
    Status PutInPlace();
    Failure WriteFailure() const;
    Failure Refused(const Status& why) const;

    std::filesystem::path target_;
    std::filesystem::path destination_;
    std::filesystem::path working_;
    MadeFile made_;
    int fd_ = -1;
    std::vector<std::uint8_t> buffer_;
    std::int64_t position_ = 0;  // where the next Write lands, buffered bytes included
    bool failed_ = false;
    SaveNotes notes_;
    std::optional<struct stat> former_;  // none: the destination was no file yet
};

// How old a working file must be before a save of its target may remove it as left over by a
// crashed save. A save holds a lock on its working file for as long as the file lives, which
// tells an abandoned file from one in use; the age only spares a file made so recently that
// its save has not taken the lock yet.
inline constexpr std::chrono::hours kStaleAge{1};

// Removes a working file that a crashed save left: only a regular file (not a link) of this
// user's, at least minAge old, on which no process holds the lock a live save holds. Gives
// whether it removed it. Files of a working file's name that fail any of these stay: nothing
// is removed by its name alone.
bool RemoveAbandonedWorkingFile(const std::filesystem::path& file,
                                std::chrono::seconds minAge = kStaleAge);

// Whether the file at path is still the one whose status a save read: fails with
// ErrorKind::NotFound when it is gone, ErrorKind::Changed when another file took its name
// ("replaced") or its bytes or times differ ("changed"). With withChangeTime, a change of
// its status time counts too (a rename that put it back, a change of its permissions).
Status CheckStillAsRead(const std::filesystem::path& path, const struct stat& read,
                        bool withChangeTime = true);

// Writes a whole file through a SaveFile; after a save, adds to notes what it could not keep.
Status SaveBytes(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                 SaveNotes* notes = nullptr);

// The file a save to path writes: path with every symbolic link on its last part followed, also
// one that points to a file not made yet. A link is followed only where the system itself
// would follow it: in a sticky folder that anyone may write to (as /tmp is), a link is
// followed only when it belongs to this process's user or to the folder's owner, so that a
// link another user planted cannot send a save elsewhere. Another link there is refused, with
// a message. A loop of links is given back as it is (and a SaveFile refuses it).
Result<std::filesystem::path> FollowLinks(const std::filesystem::path& path);

// The folder a file lies in; "." for a bare file name.
std::filesystem::path FolderOf(const std::filesystem::path& file);

// Whether name is the name of a working file that a SaveFile for a file named targetName
// makes, long or short; for removing what a crashed save left.
bool IsWorkingFileOf(const std::string& name, const std::string& targetName);

}  // namespace orvex
