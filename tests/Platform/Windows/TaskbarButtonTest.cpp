/*
 * Records the calls that a progress object makes on the shell's taskbar list and compares them, in
 * order, with the expected ones. SetUp installs a maker that hands out a fake COM object, before
 * the test body creates its progress. The fake writes to static fields, so a test can read the
 * record without holding the instance, even after it is gone.
 */
#include "TTaskbarProgress.h"
#include "TaskbarList.h"

#include <QStringList>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Notes what the progress asks of the taskbar list, as "state=normal" or "value=250/1000", with the
// window it names; the shell's list under Wine shows nothing and tells nothing.
class FakeTaskbarList : public ITaskbarList3
{
public:
    // Shared by the whole process. SetUp resets Calls and InitResult but not Window, which tells
    // something only after a call in the same test.
    static inline QStringList Calls;
    static inline HWND Window = nullptr;
    static inline HRESULT InitResult = S_OK;

    // The caller receives the one reference that the count starts with, so a single Release
    // without any AddRef deletes the object.
    static ITaskbarList3* Make() { return new FakeTaskbarList; }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** anObject) override
    {
        *anObject = nullptr;
        // COM requires the out pointer to be null when the interface is refused.
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++fReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // Kept in a local, since fReferences can't be read once the object has deleted itself.
        const ULONG left = --fReferences;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE HrInit() override { return InitResult; }
    HRESULT STDMETHODCALLTYPE SetProgressState(HWND aWindow, TBPFLAG aFlags) override
    {
        static const QMap<TBPFLAG, QString> names{{TBPF_NOPROGRESS, "none"}, {TBPF_INDETERMINATE, "indeterminate"},
            {TBPF_NORMAL, "normal"}, {TBPF_ERROR, "error"}, {TBPF_PAUSED, "paused"}};
        Window = aWindow;
        // A flag missing from the map is noted as its number, so an unexpected state still shows
        // in the comparison.
        Calls += QStringLiteral("state=") + names.value(aFlags, QString::number(aFlags));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProgressValue(HWND aWindow, ULONGLONG aCompleted, ULONGLONG aTotal) override
    {
        Window = aWindow;
        Calls += QStringLiteral("value=%1/%2").arg(aCompleted).arg(aTotal);
        return S_OK;
    }
    // Not used for the progress.
    HRESULT STDMETHODCALLTYPE AddTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE MarkFullscreenWindow(HWND, WINBOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterTab(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE UnregisterTab(HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabOrder(HWND, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetTabActive(HWND, HWND, DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarAddButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarUpdateButtons(HWND, UINT, LPTHUMBBUTTON) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE ThumbBarSetImageList(HWND, HIMAGELIST) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetOverlayIcon(HWND, HICON, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailTooltip(HWND, LPCWSTR) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetThumbnailClip(HWND, RECT*) override { return E_NOTIMPL; }

private:
    // Private, so that only Release can end the object; an instance on the stack or a delete from
    // outside does not compile.
    virtual ~FakeTaskbarList() = default;

    ULONG fReferences = 1;
};

class TaskbarButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FakeTaskbarList::Calls.clear();
        FakeTaskbarList::InitResult = S_OK;
        SetTaskbarListMaker(&FakeTaskbarList::Make);
        fWindow.show();
    }
    // The maker outlasts the fixture, so it is taken out again here.
    void TearDown() override { SetTaskbarListMaker(nullptr); }

    QWidget fWindow;
};

TEST_F(TaskbarButtonTest, TheMainWindowsButtonShowsTheStatesAndTheValue)
{
    const Ref<YTaskbarProgress> progress = TTaskbarProgress::Create();
    progress->SetMax(1000);
    progress->Show(psIndeterminate);
    progress->SetPosition(250);
    progress->Show(psDeterminate);
    progress->SetPosition(2000);
    progress->Hide();

    // Position 250, set while indeterminate, leaves no entry of its own; it appears as 250/1000
    // only after the switch to normal. Position 2000 is expected cut to the maximum, as 1000/1000.
    // The progress is still alive here, so the last "none" comes from Hide and not from its
    // destruction.
    EXPECT_EQ(FakeTaskbarList::Calls,
        QStringList(
            {"state=none", "state=indeterminate", "state=normal", "value=250/1000", "value=1000/1000", "state=none"}));
    EXPECT_EQ(FakeTaskbarList::Window, reinterpret_cast<HWND>(fWindow.winId()));
}

TEST_F(TaskbarButtonTest, DestructionHidesTheBar)
{
    // The temporary reference goes at the end of this statement, so the closing "none" is recorded
    // before the comparison. With neither SetMax nor SetPosition called, the value is 0 of 100.
    TTaskbarProgress::Create()->Show(psDeterminate);

    EXPECT_EQ(FakeTaskbarList::Calls, QStringList({"state=none", "state=normal", "value=0/100", "state=none"}));
}

TEST_F(TaskbarButtonTest, ATaskbarListThatCannotStartIsLeftAlone)
{
    // Set before the progress exists, so that its HrInit call fails. No state or value call may
    // follow then, yet the progress keeps its own position.
    FakeTaskbarList::InitResult = E_FAIL;
    const Ref<YTaskbarProgress> progress = TTaskbarProgress::Create();
    progress->Show(psDeterminate);
    progress->SetPosition(50);

    EXPECT_TRUE(FakeTaskbarList::Calls.isEmpty());
    EXPECT_EQ(progress->Position(), 50);
}

} // namespace
