#ifndef GVPAGEFOLDER_H
#define GVPAGEFOLDER_H

class QString;

// Where the running program keeps the page files of its project. Each
// program registers its own; the kernel never reaches a main window.
class GVPageFolderProvider
{
public:
    virtual ~GVPageFolderProvider() {}
    // The page folder path ending in "pagefiles/"; need not exist.
    virtual QString GetPvgPath() const = 0;
    // The project's media folder, where page background pictures live.
    virtual QString GetMediaPath() const;
    // True while a project is loaded; pictures are then taken from the
    // media folder, else from the current folder.
    virtual bool IsProjectLoaded() const { return false; }

    // Not owned; null removes the provider.
    static void Register(GVPageFolderProvider* pProvider);
    static GVPageFolderProvider* Get();
};

#endif // GVPAGEFOLDER_H
