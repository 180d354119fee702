// The five wizard pages: each a type of its own, which its window and its controls' names carry, so a name
// of one page does not address another page's window; and their order, which gives both the window ids and
// the list of templates the runtime loads.
#pragma once

#include <span>
#include <string_view>
#include <type_traits>

#include "platform/skin/control_ref.h"
#include "platform/skin/window_template.h"
#include "platform/skin/zip_unit.h"

// A page's window: it goes wherever the runtime takes a window id, and addresses only its own page's controls.
template <typename Page>
struct PageWindowId {
    WindowId id;
    constexpr operator WindowId() const { return id; }
};

// A control's name in its page's table. Code names controls only through these constants, declared once
// beside the page, so a misspelt name fails to compile instead of raising the fatal error when the control is
// first addressed, and so does a name of another page.
template <typename Page>
class PageControl {
public:
    explicit constexpr PageControl(const char* text) : name_(text) {}
    constexpr operator ControlName() const { return name_; }

private:
    ControlName name_;
};

// Each page, its template (defined in the page's own file) and its controls by the names its table gives
// them; its handlers and its neighbours' use the same.
namespace welcome {
struct Page {
    static const WindowTemplate& Template();
};
inline constexpr PageControl<Page> kStart{"按钮EX1"};
}  // namespace welcome

namespace agreement {
struct Page {
    static const WindowTemplate& Template();
};
inline constexpr PageControl<Page> kLicence{"编辑框EX1"};
inline constexpr PageControl<Page> kAgree{"选择框EX1"};
inline constexpr PageControl<Page> kBack{"按钮EX2"};
inline constexpr PageControl<Page> kNext{"按钮EX1"};
inline constexpr PageControl<Page> kCancel{"按钮EX3"};
}  // namespace agreement

namespace directory {
struct Page {
    static const WindowTemplate& Template();
};
inline constexpr PageControl<Page> kReadme{"编辑框EX1"};
inline constexpr PageControl<Page> kFolderLabel{"标签EX1"};
inline constexpr PageControl<Page> kFolder{"编辑框EX2"};
inline constexpr PageControl<Page> kBrowse{"按钮EX4"};
inline constexpr PageControl<Page> kBack{"按钮EX2"};
inline constexpr PageControl<Page> kNext{"按钮EX1"};
inline constexpr PageControl<Page> kCancel{"按钮EX3"};
}  // namespace directory

namespace installing {
struct Page {
    static const WindowTemplate& Template();
};
inline constexpr PageControl<Page> kProgress{"进度条EX1"};
inline constexpr PageControl<Page> kHeading{"标签EX1"};
inline constexpr PageControl<Page> kStatus{"标签EX2"};
inline constexpr PageControl<Page> kContact{"标签EX3"};
inline constexpr PageControl<Page> kBadge{"图片框EX2"};
inline constexpr PageControl<Page> kZipUnit{"ZIP压缩1"};
inline constexpr PageControl<Page> kBack{"按钮EX2"};
inline constexpr PageControl<Page> kInstall{"按钮EX1"};
inline constexpr PageControl<Page> kCancel{"按钮EX3"};
}  // namespace installing

namespace finish {
struct Page {
    static const WindowTemplate& Template();
};
inline constexpr PageControl<Page> kRunProduct{"选择框EX1"};
inline constexpr PageControl<Page> kFinish{"按钮EX1"};
}  // namespace finish

template <typename... Pages>
struct PageOrder {};

// The pages in the order the runtime loads their templates. A page's window id is its place here and
// WizardTemplates() lists the templates from here, so the two cannot fall out of step.
using WizardPages = PageOrder<welcome::Page, agreement::Page, directory::Page, installing::Page, finish::Page>;

template <typename Page, typename... Pages>
consteval int PlaceOf(PageOrder<Pages...>) {
    static_assert((0 + ... + int{std::is_same_v<Page, Pages>}) == 1, "the page is listed exactly once in WizardPages");
    int place = 0;
    for (const bool here : {std::is_same_v<Page, Pages>...}) {
        if (here) break;
        ++place;
    }
    return place;
}

template <typename Page>
inline constexpr PageWindowId<Page> WindowOf{WindowId{PlaceOf<Page>(WizardPages{})}};

inline constexpr auto WelcomeWindow = WindowOf<welcome::Page>;
inline constexpr auto AgreementWindow = WindowOf<agreement::Page>;
inline constexpr auto DirectoryWindow = WindowOf<directory::Page>;
inline constexpr auto InstallWindow = WindowOf<installing::Page>;
inline constexpr auto FinishWindow = WindowOf<finish::Page>;

std::span<const WindowTemplate> WizardTemplates();

// The skin layer's name of a control of the window's page; a name of another page stops the compilation here.
template <typename Page, typename NamedPage>
constexpr ControlName NameOn(PageWindowId<Page>, PageControl<NamedPage> name) {
    static_assert(std::is_same_v<Page, NamedPage>, "a control name of another page");
    return name;
}

// The skin layer's operations on a named control, taking only a name of the window's own page. Given a page's
// window and name, these are chosen over the forms of plain ids, which check nothing.
template <typename Page, typename NamedPage>
ControlRef Control(PageWindowId<Page> window, PageControl<NamedPage> name) {
    return Control(window.id, NameOn(window, name));
}

// The extraction of a page's ZIP unit, as the installation page makes it.
template <typename Page, typename NamedPage>
int ExtractArchive(PageWindowId<Page> window, PageControl<NamedPage> unit, HANDLE archive, const held::Folder& target,
                   std::string_view targetFolder) {
    return ExtractArchive(window.id, NameOn(window, unit), archive, target, targetFolder);
}
