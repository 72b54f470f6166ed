#ifndef GVPAGEFOLDER_H
#define GVPAGEFOLDER_H

class QImage;
class QString;

// No named or stored picture larger than this on a side is decoded.
constexpr int GV_MAX_IMAGE_SIDE = 8192;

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

    // The folder named pictures come from: the media folder while a project
    // is loaded, else the current folder.
    static QString MediaFolder();
    // The canonical path of the named file inside the media folder, or empty
    // when the name is absolute, missing or leads out of the folder.
    static QString SafeMediaPath(const QString& name);
    // The named picture from the media folder; a refused name, a missing or
    // broken file and a picture over 8192 x 8192 give a null image. Nothing
    // outside the folder is opened and no oversized picture is decoded.
    static QImage LoadMediaImage(const QString& name);

    // Not owned; null removes the provider.
    static void Register(GVPageFolderProvider* pProvider);
    static GVPageFolderProvider* Get();
};

#endif // GVPAGEFOLDER_H
