// fonts.cpp -- looking up the lettering faces by family, naming the Debian package when one is missing
#include "fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <stdexcept>
#include <string>
#include <strings.h>

namespace artwork {

namespace {

// Finds two fixed font faces through fontconfig and hands them out as cairo faces. The lookup
// throws runtime_error when the family is missing; otherwise each accessor keeps its face in a
// local static, so callers share one face and must not destroy it.
cairo_font_face_t* find(const char* family, const char* style, const char* package)
{
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcPatternAddString(want, FC_STYLE, reinterpret_cast<const FcChar8*>(style));
    // Both substitutions must come before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(nullptr, want, &result);
    FcPatternDestroy(want);

    // fontconfig always offers some face; only the asked-for family will do.
    FcChar8* found_family = nullptr;
    if (found == nullptr || FcPatternGetString(found, FC_FAMILY, 0, &found_family) != FcResultMatch ||
        strcasecmp(reinterpret_cast<const char*>(found_family), family) != 0) {
        // found_family points into found, so it is compared first and never freed by itself.
        if (found != nullptr)
            FcPatternDestroy(found);
        throw std::runtime_error(std::string("font \"") + family + "\" not found: install the Debian package " +
                                 package + " (scripts/setup)");
    }
    // The cairo face holds its own reference to the pattern, so found can be released here.
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(found);
    FcPatternDestroy(found);
    return face;
}

} // namespace

cairo_font_face_t* title_face()
{
    // If find throws, the static stays uninitialised and the next call tries again.
    static cairo_font_face_t* face = find("Leckerli One", "Regular", "fonts-leckerli-one");
    return face;
}

cairo_font_face_t* message_face()
{
    static cairo_font_face_t* face = find("Comic Neue", "Bold", "fonts-comic-neue");
    return face;
}

} // namespace artwork
