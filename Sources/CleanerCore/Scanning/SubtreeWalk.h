#pragma once

#include "CleanerCore/Safety/NoTouchPathPolicy.h"
#include "CleanerCore/Scanning/FolderFeed.h"
#include "CleanerCore/Scanning/ScanAgeRule.h"
#include "CleanerCore/Scanning/ScannedFolder.h"
#include "Platform/FileSystem/FolderChain.h"

#include <atomic>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <vector>

namespace CleanerCore {

// Reads one folder and everything below it into ScannedFolder records, one folder per step, in
// the order the child's decision takes them: a folder's entries, each read with one status call,
// then its subfolders one after the other, each with all it holds. Links are never entered. The
// walk holds a bounded number of folders open (see FolderChain). When other threads are short of
// work it hands them a subfolder, opened and confirmed as entering it would be, to walk on their
// own; it goes on with the next one.
//
// A walk stops early where the decision is bound to stop: at an item the no-touch rule protects,
// and after it has listed one entry more than a child's walk may visit (the decision counts the
// entries of every walk of the child, so it never needs more of one). Cancelled, it leaves what
// it has not read abandoned.
class SubtreeWalk {
public:
    struct Rules {
        const Platform::FileSystem& fileSystem;
        FolderFeed& feed;
        bool includesHiddenFiles = false;
        bool includesPackageDescendants = false;
        ScanAgeRule ageRule;
        std::int64_t maximumItems = 0;
        std::stop_token stopToken;
        // Set when the child has been decided and nothing more of its walk is wanted.
        const std::atomic<bool>* unwanted = nullptr;
    };

    // A folder to walk, already open, and the record it is read into.
    struct Start {
        Platform::DirectoryHandle folder;
        Platform::FileStatus status;
        ScannedFolder::Subfolder* subfolder = nullptr;
        NoTouchPathPolicy::FolderItems noTouch;
        bool leftOut = false;
    };

    // How a walk hands work to other threads, and tells how much it has read.
    class Sharing {
    public:
        virtual ~Sharing() = default;
        virtual bool wantsWork() const = 0;
        virtual void handOver(Start start) = 0;
        virtual void listed(std::uint32_t entries) = 0;
    };

    SubtreeWalk(const Rules& rules, Start start, Sharing* sharing = nullptr);
    ~SubtreeWalk();
    SubtreeWalk(const SubtreeWalk&) = delete;
    SubtreeWalk& operator=(const SubtreeWalk&) = delete;

    // Reads, enters or leaves one folder; false once the walk is over.
    bool step();
    void runToEnd()
    {
        while (step()) {
        }
    }

private:
    struct FirstFolder {
        ScannedFolder::Subfolder* subfolder;
        NoTouchPathPolicy::FolderItems noTouch;
        bool leftOut;
    };

    struct Frame {
        ScannedFolder* folder;
        NoTouchPathPolicy::FolderItems noTouch;
        std::size_t next = 0;
    };

    bool stopRequested() const;
    void list(ScannedFolder::Subfolder& subfolder, NoTouchPathPolicy::FolderItems noTouch, bool leftOut);
    bool take(ScannedFolder& folder, const NoTouchPathPolicy::FolderItems& noTouch,
              const Platform::DirectoryEntry& entry);
    void leave();
    void enterNext(Frame& frame);
    void handOver(ScannedFolder::Subfolder& subfolder, NoTouchPathPolicy::FolderItems noTouch);
    void abandonTheRest();

    const Rules& rules_;
    Sharing* sharing_;
    std::optional<FirstFolder> first_;  // read by the first step
    Platform::FolderChain chain_;
    std::vector<Frame> stack_;  // one per folder of the chain
    std::int64_t listed_ = 0;
    bool over_ = false;
};

}  // namespace CleanerCore
