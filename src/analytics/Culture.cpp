/*
 * Makes locale objects that differ from "C" only in dates and times, shares each between copies of
 * a Culture, and switches the calling thread to one for the life of a CultureScope.
 */
#include "analytics/Culture.h"

#include <locale.h>

namespace Cradlewick::Analytics {

struct Culture::Handle {
    explicit Handle(locale_t l) : locale(l) {}
    ~Handle() { freelocale(locale); }
    // A second copy would free the same locale twice.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    locale_t locale;
};

std::optional<Culture> Culture::Named(const std::string& name) {
    // LC_TIME from `name`, everything else (digits, the numeric point) from "C".
    locale_t locale = newlocale(LC_TIME_MASK, name.c_str(), static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return std::nullopt;
    return Culture(std::make_shared<Handle>(locale), name);
}

Culture Culture::Device() {
    if (auto culture = Named("")) return *culture;
    // POSIX guarantees the "C" locale, hence the unchecked dereference.
    return *Named("C");
}

CultureScope::CultureScope(const Culture& culture) : _previous(uselocale(culture._handle->locale)) {}

CultureScope::~CultureScope() { uselocale(_previous); }

}  // namespace Cradlewick::Analytics
