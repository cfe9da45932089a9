#include "launcher/RibbonQuickAccess.h"

#include <QAction>
#include <QMenu>

#include "launcher/NbxRibbon.h"
#include "launcher/RibbonKeyTips.h"
#include "launcher/RibbonLists.h"
#include "launcher/RibbonSettings.h"
#include "platform/ribbon/Action.h"
#include "platform/ribbon/ImageList.h"
#include "platform/ribbon/Ribbon.h"
#include "platform/rtl/Text.h"
#include "runtime/SuiteContext.h"

namespace launcher {

namespace {

std::string ListName(std::string_view caption) {
    return RibbonListName(caption, true);
}

TRibbonCustomizeCommand CommandOf(const ribbon::TRibbonEntry& e) {
    TRibbonCustomizeCommand c;
    if (ribbon::TAction* a = e.Action()) {
        c.ActionName = a->Name();
        c.Hint = a->Hint();
        c.ImageIndex = a->ImageIndex();
        c.Enabled = a->Enabled();
    }
    c.Caption = e.ShownCaption();
    c.Large = e.Large;
    c.Skip = e.Skip;
    for (const auto& sub : e.SubEntries)
        c.SubCommands.push_back(CommandOf(*sub));
    return c;
}

}  // namespace

TRibbonQuickAccess::TRibbonQuickAccess(ribbon::TRibbonBar& bar)
    : FBar(bar), ARCMaxEntries(FOwnARCMaxEntries), FQuickAccessPage(FOwnQuickAccessPage) {}

TRibbonQuickAccess::TRibbonQuickAccess(ribbon::TRibbonBar& bar, int& arcMaxEntries,
                                       ribbon::TRibbonPage*& quickAccessPage)
    : FBar(bar), ARCMaxEntries(arcMaxEntries), FQuickAccessPage(quickAccessPage) {}

ribbon::TAction* TRibbonQuickAccess::FindCommand(std::string_view name) const {
    if (rtl::Trim(name).empty()) return nullptr;
    ribbon::TRibbonEntry* entry = FBar.FindEntry(
        [&](ribbon::TRibbonEntry* e) { return e->Action() && rtl::SameText(e->Action()->Name(), name); });
    if (entry) return entry->Action();
    return FindAction ? FindAction(name) : nullptr;
}

// --- Quick access toolbar --------------------------------------------------------------------

void TRibbonQuickAccess::EmptyToolbar() {
    // Entries without command that are no group are neither stored nor restored: they stay.
    for (int i = FBar.QuickAccessCount() - 1; i >= 0; --i) {
        const ribbon::TQuickAccessEntry& e = FBar.QuickAccess(i);
        if (e.Action() || e.action || e.Skip || !e.GroupCaption.empty()) FBar.RemoveQuickAccess(i);
    }
}

void TRibbonQuickAccess::ApplyQATList(std::string_view text) {
    const auto entries = ParseQATList(text);
    if (!entries) return;
    EmptyToolbar();
    for (const TQATEntry& e : *entries) {
        if (e.Kind == 'G') {
            for (int p = 0; p < FBar.PageCount(); ++p) {
                ribbon::TRibbonPage* page = FBar.Pages(p);
                bool found = false;
                for (int g = 0; g < page->GroupCount() && !found; ++g) {
                    const std::string& caption = page->Groups(g)->Caption;
                    if (!caption.empty() && ListName(caption) == rtl::UpperCase(e.Name)) {
                        FBar.AddQuickAccessGroup(caption, e.Visible);
                        found = true;
                    }
                }
                if (found) break;
            }
        } else if (ribbon::TAction* a = FindCommand(e.Name)) {
            FBar.AddQuickAccess(a, e.Visible);
        }
    }
}

std::string TRibbonQuickAccess::QATList() const {
    std::vector<TQATEntry> entries;
    for (int i = 0; i < FBar.QuickAccessCount(); ++i) {
        const ribbon::TQuickAccessEntry& e = FBar.QuickAccess(i);
        if (e.Skip) continue;
        if (!e.GroupCaption.empty())
            entries.push_back({'G', e.Visible, e.GroupCaption});
        else if (ribbon::TAction* a = e.Action())
            entries.push_back({'A', e.Visible, a->Name()});
        else
            entries.push_back({'B', e.Visible, e.Caption});
    }
    return FormatQATList(entries);
}

// --- Custom page -----------------------------------------------------------------------------

void TRibbonQuickAccess::RemoveQuickAccessPage() {
    if (FQuickAccessPage && FBar.IndexOfPage(FQuickAccessPage) >= 0) FBar.DeletePage(FQuickAccessPage);
    FQuickAccessPage = nullptr;
}

void TRibbonQuickAccess::ApplyQAPList(std::string_view text, bool fromFile) {
    if (fromFile && rtl::Trim(text).empty()) return;
    FBar.BeginUpdate();
    RemoveQuickAccessPage();
    const std::vector<TQAPEntry> entries = ParseQAPList(text);
    if (!entries.empty()) {
        ribbon::TRibbonPage* page = FBar.AddPage("Benutzermenü");
        page->Visible = true;
        page->Tag |= kQuickAccessPageTag;
        ribbon::TRibbonGroup* group = nullptr;
        for (const TQAPEntry& e : entries) {
            if (e.Kind == 'G') {
                group = page->AddGroup(e.Name);
                continue;
            }
            ribbon::TAction* a = FindCommand(e.Name);
            if (!a) continue;
            if (!group) group = page->AddGroup("");
            ribbon::TRibbonEntry* entry = group->AddEntry(ribbon::TEntryKind::Button);
            entry->SetAction(a);
            entry->Large = e.Large;
        }
        FQuickAccessPage = page;
        if (UseKeyTips()) AssignKeyTips(page);
    }
    FBar.EndUpdate();
    if (FQuickAccessPage) FBar.SetActivePage(FQuickAccessPage);
}

std::string TRibbonQuickAccess::QAPList() const {
    if (!FQuickAccessPage || FBar.IndexOfPage(FQuickAccessPage) < 0) return {};
    std::vector<TQAPEntry> entries;
    for (int g = 0; g < FQuickAccessPage->GroupCount(); ++g) {
        ribbon::TRibbonGroup* group = FQuickAccessPage->Groups(g);
        if (!group->Caption.empty()) entries.push_back({'G', false, group->Caption});
        for (int i = 0; i < group->EntryCount(); ++i) {
            ribbon::TRibbonEntry* e = group->Entries(i);
            if (e->Skip || !e->Action()) continue;
            entries.push_back({'A', e->Large, e->Action()->Name()});
        }
    }
    return FormatQAPList(entries);
}

// --- Recent commands -------------------------------------------------------------------------

void TRibbonQuickAccess::ApplyARCList(std::string_view text) {
    const auto names = ParseARCList(text);
    if (!names) return;
    FBar.ClearRecent();
    for (const std::string& name : *names) {
        if (ARCMaxEntries > 0 && FBar.RecentCount() >= ARCMaxEntries) break;
        if (ribbon::TAction* a = FindCommand(name)) FBar.InsertRecent(FBar.RecentCount(), a);
    }
}

std::string TRibbonQuickAccess::ARCList() const {
    std::vector<std::string> names;
    for (int i = 0; i < FBar.RecentCount(); ++i)
        if (ribbon::TAction* a = FBar.Recent(i)) names.push_back(a->Name());
    return FormatARCList(names);
}

void TRibbonQuickAccess::AddARC(ribbon::TAction* action) {
    if (!action || !FBar.AppMenuListsCommands) return;
    for (int i = FBar.RecentCount() - 1; i >= 0; --i)
        if (FBar.Recent(i) == action) FBar.RemoveRecent(i);
    FBar.InsertRecent(0, action);
    if (ARCMaxEntries > 0)
        while (FBar.RecentCount() > ARCMaxEntries)
            FBar.RemoveRecent(FBar.RecentCount() - 1);
}

// --- Settings --------------------------------------------------------------------------------

void TRibbonQuickAccess::LoadSettings(std::string_view iniSection) {
    const TRibbonParts parts{true, FBar.AppMenuListsCommands};
    const TRibbonSettings s = ReadRibbonSettings(iniSection, parts);
    FBar.QuickAccessOnTop = true;
    ApplyQATList(s.QATActions);
    if (parts.ListsCommands) {
        ARCMaxEntries = s.ARCMaxEntries;
        ApplyARCList(s.ARCActions);
    }
    ApplyQAPList(s.QAPActions, true);
    if (s.ActiveTab >= 0 && s.ActiveTab < FBar.PageCount()) FBar.SetActivePage(FBar.Pages(s.ActiveTab));
}

bool TRibbonQuickAccess::SaveSettings(std::string_view iniSection) {
    const TRibbonParts parts{true, FBar.AppMenuListsCommands};
    TRibbonSettings s;
    s.QATActions = QATList();
    if (parts.ListsCommands) s.ARCActions = ARCList();
    s.QAPActions = QAPList();
    ribbon::TRibbonPage* active = FBar.ActivePage();
    s.ActiveTab = active && IsClientPage && IsClientPage(active) && ClientPageToRestore
                      ? ClientPageToRestore()
                      : FBar.ActivePageIndex();
    return WriteRibbonSettings(iniSection, s, parts);
}

// --- Key tips --------------------------------------------------------------------------------

bool TRibbonQuickAccess::UseKeyTips() {
    if (UseKeyTipsOf) return UseKeyTipsOf();
    if (FUseKeyTips == 0) FUseKeyTips = runtime::Suite().StyleBool("Ribbon", "UseKeyTips", false) ? 2 : 1;
    return FUseKeyTips == 2;
}

void TRibbonQuickAccess::AssignKeyTips(ribbon::TRibbonPage* onlyPage) {
    std::vector<TKeyTipPage> pages;
    int only = -1;
    for (int p = 0; p < FBar.PageCount(); ++p) {
        ribbon::TRibbonPage* page = FBar.Pages(p);
        if (page == onlyPage) only = p;
        TKeyTipPage kp{page->Caption, page->KeyTip, {}};
        for (int g = 0; g < page->GroupCount(); ++g)
            for (int i = 0; i < page->Groups(g)->EntryCount(); ++i) {
                ribbon::TRibbonEntry* e = page->Groups(g)->Entries(i);
                kp.Entries.push_back({e->ShownCaption(), e->KeyTip});
            }
        pages.push_back(std::move(kp));
    }
    if (onlyPage && only < 0) return;
    launcher::AssignKeyTips(pages, FBar.AppMenuKeyTip, UseKeyTips(), only);
    for (int p = 0; p < FBar.PageCount(); ++p) {
        ribbon::TRibbonPage* page = FBar.Pages(p);
        const TKeyTipPage& kp = pages[static_cast<std::size_t>(p)];
        page->KeyTip = kp.KeyTip;
        std::size_t k = 0;
        for (int g = 0; g < page->GroupCount(); ++g)
            for (int i = 0; i < page->Groups(g)->EntryCount(); ++i)
                page->Groups(g)->Entries(i)->KeyTip = kp.Entries[k++].KeyTip;
    }
}

// --- Customising -----------------------------------------------------------------------------

TRibbonCustomizeSource TRibbonQuickAccess::CustomizeSource() const {
    TRibbonCustomizeSource src;
    src.QATDefImageIndex = QATDefImageIndex;
    const bool customAlive = FQuickAccessPage && FBar.IndexOfPage(FQuickAccessPage) >= 0;
    for (int p = 0; p < FBar.PageCount(); ++p) {
        ribbon::TRibbonPage* page = FBar.Pages(p);
        TRibbonCustomizeTab tab;
        tab.Visible = page->Visible;
        tab.IsClientPage = IsClientPage && IsClientPage(page);
        tab.IsCustomPage = customAlive && page == FQuickAccessPage;
        for (int g = 0; g < page->GroupCount(); ++g) {
            ribbon::TRibbonGroup* group = page->Groups(g);
            TRibbonCustomizeGroup cg{group->Caption, {}};
            for (int i = 0; i < group->EntryCount(); ++i)
                cg.Commands.push_back(CommandOf(*group->Entries(i)));
            tab.Groups.push_back(cg);
        }
        if (tab.IsCustomPage) src.CustomPage = tab.Groups;
        src.Tabs.push_back(std::move(tab));
    }
    for (int i = 0; i < FBar.QuickAccessCount(); ++i) {
        const ribbon::TQuickAccessEntry& e = FBar.QuickAccess(i);
        TRibbonCustomizeCommand c;
        if (!e.GroupCaption.empty()) {
            c.IsGroup = true;
            c.Caption = e.GroupCaption;
        } else if (ribbon::TAction* a = e.Action()) {
            c.ActionName = a->Name();
            c.Caption = a->Caption();
            c.Hint = a->Hint();
            c.ImageIndex = a->ImageIndex();
        } else {
            c.Caption = e.Caption;
        }
        c.Visible = e.Visible;
        c.Skip = e.Skip;
        src.Toolbar.push_back(std::move(c));
    }
    if (LinkedActions)
        for (ribbon::TAction* a : LinkedActions()) {
            if (!a) continue;
            src.Actions.push_back({a->Name(), a->Caption(), a->Hint(), a->Category(),
                                   static_cast<int>(a->Tag()), a->ImageIndex(), a->Enabled(),
                                   static_cast<bool>(a->OnExecute)});
        }
    if (FBar.SmallImages)
        for (int i = 0; i < FBar.SmallImages->Count(); ++i)
            src.Images.push_back(FBar.SmallImages->Image(i));
    return src;
}

bool TRibbonQuickAccess::Customize(bool isQAP, const std::vector<ribbon::TAction*>* sqlActions) {
    const TRibbonCustomizeSource src = CustomizeSource();
    std::vector<TRibbonCustomizeAction> sql;
    if (sqlActions)
        for (ribbon::TAction* a : *sqlActions)
            if (a)
                sql.push_back({a->Name(), a->Caption(), a->Hint(), a->Category(), static_cast<int>(a->Tag()),
                               a->ImageIndex(), a->Enabled(), static_cast<bool>(a->OnExecute)});
    TNbxBaseForm_RibbonCustomize dlg(nullptr);
    if (!dlg.SetRibbon(&src, isQAP, sqlActions ? &sql : nullptr)) return false;
    if (dlg.ShowModal() != vcl::mrOk) return false;
    if (isQAP) {
        ApplyQAPList(JoinRibbonList(dlg.GetQAPActions()), false);
        if (OnAfterQAPConfig) OnAfterQAPConfig();
    } else {
        // An empty list from the dialog is an empty toolbar, not "leave the toolbar as it is".
        const std::vector<std::string> lines = dlg.GetQATActions();
        ApplyQATList(lines.empty() ? std::string("*") : JoinRibbonList(lines));
    }
    return true;
}

// --- The ribbon's parts ----------------------------------------------------------------------

namespace {

std::vector<ribbon::TAction*> ActionsOf(const ribbon::TActionList* list) {
    std::vector<ribbon::TAction*> out;
    for (int i = 0; list && i < list->ActionCount(); ++i)
        out.push_back(list->Actions(i));
    return out;
}

// The quick access unit over a ribbon's own state.
std::unique_ptr<TRibbonQuickAccess> QuickAccessOf(TNbxRibbon& r) {
    auto qa = std::make_unique<TRibbonQuickAccess>(r, r.FARCMaxEntries, r.FQuickAccessPage);
    qa->QATDefImageIndex = r.FQATDefImageIndex;
    qa->FindAction = [&r](std::string_view name) { return r.FindAction(std::string(name)); };
    // The client commands stand for items of the window (their platform twins carry the item in
    // their Tag), so they are no hidden commands of their own.
    qa->LinkedActions = [&r] {
        std::vector<ribbon::TAction*> out;
        for (ribbon::TAction* a : ActionsOf(r.ClientActionList()))
            if (!dynamic_cast<TNbxClientAction*>(a)) out.push_back(a);
        return out;
    };
    qa->IsClientPage = [&r](const ribbon::TRibbonPage* page) { return r.IsClientPage(page); };
    qa->ClientPageToRestore = [&r] { return r.ClientPageToRestore(); };
    qa->UseKeyTipsOf = [&r] { return r.UseKeyTips(); };
    qa->OnAfterQAPConfig = [&r] {
        if (r.FOnAfterQAPConfig) r.FOnAfterQAPConfig(&r);
    };
    return qa;
}

void CustomizeRibbon(TNbxRibbon& r, bool isQAP) {
    const std::vector<ribbon::TAction*> sql = ActionsOf(r.FSQLActions);
    QuickAccessOf(r)->Customize(isQAP, r.FSQLActions ? &sql : nullptr);
}

// The ribbon's own "more commands" handler: the handler it replaced, when there was one, else
// the customise dialog.
struct TQATMoreCommands {
    TNbxRibbon* ribbon;
    void operator()() const {
        if (ribbon->FAssignedOnOnQATMoreCommands)
            ribbon->FAssignedOnOnQATMoreCommands();
        else
            CustomizeRibbon(*ribbon, false);
    }
};

}  // namespace

void InstallRibbonQuickAccess() {
    TNbxRibbonHooks& h = RibbonHooks();
    h.LoadSettings = [](TNbxRibbon& r, const std::string& section) {
        QuickAccessOf(r)->LoadSettings(section);
    };
    h.SaveSettings = [](TNbxRibbon& r, const std::string& section) {
        QuickAccessOf(r)->SaveSettings(section);
    };
    h.HookQuickAccess = [](TNbxRibbon& r) {
        // A second initialisation (the host's, after the maker's) keeps the handler: saving our
        // own one as "the handler it replaced" would make it call itself.
        if (r.OnQuickAccessMore.target<TQATMoreCommands>()) return;
        r.FAssignedOnOnQATMoreCommands = r.OnQuickAccessMore;
        r.OnQuickAccessMore = TQATMoreCommands{&r};
    };
    h.AssignKeyTips = [](TNbxRibbon& r, int page) {
        QuickAccessOf(r)->AssignKeyTips(page >= 0 && page < r.PageCount() ? r.Pages(page) : nullptr);
    };
    h.AddARC = [](TNbxRibbon& r, ribbon::TAction* action) { QuickAccessOf(r)->AddARC(action); };
    h.ContextMenu = [](TNbxRibbon& r, QMenu& menu, int) {
        QObject::connect(menu.addAction(QString::fromUtf8("Benutzerdefinierte Registerkarte anpassen...")),
                         &QAction::triggered, &menu, [&r] { CustomizeRibbon(r, true); });
    };
}

void RemoveRibbonQuickAccess() {
    RibbonHooks() = TNbxRibbonHooks{};
}

}  // namespace launcher
