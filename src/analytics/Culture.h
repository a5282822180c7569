#pragma once
// Culture: the date and time conventions texts are written and read in (the LC_TIME part of a locale).
// The device culture is the locale the process's environment names (LC_ALL, LC_TIME, LANG), the one
// setlocale(LC_TIME, "") would choose; "C" when that names no installed locale.
//
// Copies share one locale object; it is freed with the last copy. Formatting and parsing switch the
// calling thread's locale for the call only (uselocale), so the process's global locale is never touched.
#include <locale.h>

#include <memory>
#include <optional>
#include <string>

namespace Cradlewick::Analytics {

class Culture {
public:
    static Culture Device();
    // The locale called `name` ("C", "en_US.UTF-8"), or nullopt when it is not installed.
    static std::optional<Culture> Named(const std::string& name);

    // The name it was made from ("" for the device culture as the environment gives it).
    const std::string& Name() const { return _name; }

private:
    friend class CultureScope;
    struct Handle;
    Culture(std::shared_ptr<Handle> handle, std::string name) : _handle(std::move(handle)), _name(std::move(name)) {}

    std::shared_ptr<Handle> _handle;
    std::string _name;
};

// Makes `culture` the calling thread's locale until the scope ends.
class CultureScope {
public:
    explicit CultureScope(const Culture& culture);
    ~CultureScope();
    CultureScope(const CultureScope&) = delete;
    CultureScope& operator=(const CultureScope&) = delete;

private:
    locale_t _previous;  // the thread's locale before
};

}  // namespace Cradlewick::Analytics
