#pragma once
// In the browser the data folder is a copy in memory of what IndexedDB holds (web/storage.js
// mounts it and reads it back before the game starts); a file the game has written reaches
// IndexedDB only when the page writes the copy back. FileChanged asks for that (the page
// gathers a burst of writes into one). On the desktop the files are already on the disk.
namespace engine {

class BrowserStorage {
public:
    static void FileChanged();
};

}  // namespace engine
