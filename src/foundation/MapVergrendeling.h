#pragma once
// An advisory lock (flock) on a folder, held while the object lives. Files that are replaced by a
// rename cannot carry a lock of their own across the replacement; processes of this program that
// read a file, change it and write it back take turns through the lock on its folder instead, so
// that no change of one is lost in the other's write. Programs that do not take part are not
// held back: the lock is advisory.

#include <filesystem>

namespace vaxito {

class MapVergrendeling {
public:
    // Waits for the lock. A folder that cannot be opened (no read access) gives no lock; the
    // work then goes on as before, unguarded.
    explicit MapVergrendeling(const std::filesystem::path& map);
    ~MapVergrendeling();
    MapVergrendeling(const MapVergrendeling&) = delete;
    MapVergrendeling& operator=(const MapVergrendeling&) = delete;

    bool Vergrendeld() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace vaxito
