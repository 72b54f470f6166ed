#pragma once

#include <QtCore/QtGlobal>

#include <cstdlib>
#include <mutex>

// One process-wide instance of T, created on first use (safe against
// concurrent first callers) and deleted at process exit.
template <typename T>
class Singleton
{
public:
    static T &instance()
    {
        std::call_once(onceFlag(), [] {
            value_ = new T;
            std::atexit(&Singleton::destroy);
        });
        Q_ASSERT_X(value_ != NULL, "Singleton::instance", "value_ != NULL");
        if (value_ == NULL)
            qFatal("value_ != NULL");
        return *value_;
    }

    static void destroy()
    {
        delete value_;
        value_ = NULL;
    }

private:
    static std::once_flag &onceFlag()
    {
        static std::once_flag flag;
        return flag;
    }
    static inline T *value_ = NULL;
};
