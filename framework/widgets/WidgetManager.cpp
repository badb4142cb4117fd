// Pointer and keyboard dispatch, focus and capture, modal widgets, and the update and draw passes.
#include "framework/widgets/WidgetManager.h"

#include <algorithm>

#include "framework/graphics/Graphics.h"
#include "framework/graphics/MemoryImage.h"
#include "framework/widgets/Widget.h"
#include "framework/widgets/WidgetHost.h"
#include "platform/Keys.h"

namespace Vel {

namespace {

// Parallel to kReleaseCounts below: index 0 is left, 1 right and 2 middle, the order in which
// SendMouseUps walks both arrays.
constexpr int kButtonBits[] = {WidgetManager::kButtonLeft, WidgetManager::kButtonRight,
                               WidgetManager::kButtonMiddle};
// The click count a release of each button carries, matching how presses arrive.
constexpr int kReleaseCounts[] = {1, -1, 3};

// Any negative count (right single or double) maps to the right bit and exactly 3 to the middle
// bit; every other count, including 1, 2 and 0, maps to left. For example, -2 gives kButtonRight.
int ButtonBitForCount(int clickCount)
{
    if (clickCount < 0)
        return WidgetManager::kButtonRight;
    if (clickCount == 3)
        return WidgetManager::kButtonMiddle;
    return WidgetManager::kButtonLeft;
}

// Same cases as ButtonBitForCount, but giving the ids kept in m_lastDownButtonId: a middle press
// (count 3) is stored as 2, not 3.
int ButtonIdForCount(int clickCount)
{
    if (clickCount < 0)
        return -1;
    if (clickCount == 3)
        return 2;
    return 1;
}

// Walks up from w through m_parent, so this is true when `ancestor` is w itself or any container
// above it; a null w gives false.
bool IsAncestorOrSelf(const WidgetContainer* ancestor, const WidgetContainer* w)
{
    for (const WidgetContainer* c = w; c != nullptr; c = c->m_parent)
        if (c == ancestor)
            return true;
    return false;
}

} // namespace

WidgetManager::WidgetManager(WidgetHost* host) : m_host(host)
{
    // The root's manager link points at itself.
    m_widgetManager = this;
    // Stays at the default until AddBaseModal replaces it; RemoveBaseModal puts back the saved
    // value.
    m_belowModalFlagsMod = m_defaultBelowModalFlagsMod;
}

WidgetManager::~WidgetManager()
{
    RemoveAllWidgets(false, false);
}

ModalFlags WidgetManager::InitModalFlags() const
{
    ModalFlags flags;
    // Without application focus the lost-focus modifier is applied first, so it carries into
    // underFlags as well.
    flags.overFlags = m_hasFocus ? m_widgetFlags : m_lostFocusFlagsMod.Apply(m_widgetFlags);
    flags.underFlags = m_belowModalFlagsMod.Apply(flags.overFlags);
    // With no modal widget, every widget counts as over; otherwise traversals switch isOver on
    // when they reach the modal widget.
    flags.isOver = m_baseModalWidget == nullptr;
    return flags;
}

bool WidgetManager::IsInTree(const Widget* w) const
{
    // Only the manager's descendants are searched, so the manager itself is not found.
    if (w == nullptr)
        return false;
    // Compares pointers only, so a stale pointer is never followed.
    auto walk = [w](auto& self, const WidgetContainer& c) -> bool {
        for (const Widget* child : c.m_widgets)
            if (child == w || self(self, *child))
                return true;
        return false;
    };
    // A lambda cannot name itself, so it is handed itself to recurse depth-first through every
    // child list.
    return walk(walk, *this);
}

bool WidgetManager::IsBelowModal(const Widget* w) const
{
    if (m_baseModalWidget == nullptr || w == nullptr || w == m_baseModalWidget)
        return false;
    // This call asks whether w contains the modal widget; containers of the modal widget are never
    // treated as below it.
    if (IsAncestorOrSelf(w, m_baseModalWidget))
        return false;
    return IsBelow(w, m_baseModalWidget);
}

int WidgetManager::GetWidgetFlags(const Widget* w)
{
    ModalFlags flags = InitModalFlags();
    flags.isOver = !IsBelowModal(w);
    // Collected from w upward, then applied in reverse, so the top container's modifier is applied
    // first and w's own last.
    std::vector<const WidgetContainer*> path;
    for (const WidgetContainer* c = w; c != nullptr; c = c->m_parent)
        path.push_back(c);
    for (auto it = path.rbegin(); it != path.rend(); ++it)
        flags.Modify((*it)->m_widgetFlagsMod);
    return flags.GetFlags();
}

Widget* WidgetManager::GetWidgetAt(int x, int y, int* localX, int* localY)
{
    ModalFlags flags = InitModalFlags();
    // The local that is set to true here has its own comment; with isOver forced on, hits behind
    // the modal widget are still found under the normal flags.
    flags.isOver = true; // searched front to back: the modal widget comes before what it covers
    flags.Modify(m_widgetFlagsMod);
    int lx = 0;
    int ly = 0;
    Widget* hit = FindWidgetAt(flags, x, y, &lx, &ly);
    // A disabled hit gives null rather than looking through to a widget behind it; the local
    // coordinates are then zeroed as well.
    if (hit != nullptr && hit->m_disabled)
        hit = nullptr;
    if (localX != nullptr)
        *localX = hit != nullptr ? lx : 0;
    if (localY != nullptr)
        *localY = hit != nullptr ? ly : 0;
    return hit;
}

void WidgetManager::SendMouseUps(Widget* w, int buttons)
{
    // For example, buttons 5 (left and middle) sends MouseUp(..., 1), then MouseUp(..., 3).
    for (int i = 0; i < 3; ++i) {
        if ((buttons & kButtonBits[i]) == 0)
            continue;
        // The position is taken again for each button, so a widget moved by an earlier MouseUp
        // gets coordinates for where it now is.
        const WidgetPoint abs = w->GetAbsPos();
        w->MouseUp(m_lastMouseX - abs.x, m_lastMouseY - abs.y, kReleaseCounts[i]);
    }
}

void WidgetManager::DisableWidget(Widget* w)
{
    if (w == nullptr)
        return;
    // Each role pointer is cleared before its callback, so a callback that re-enters the manager
    // no longer sees w in that role and receives nothing twice.
    if (w == m_overWidget) {
        m_overWidget = nullptr;
        LeaveWidget(w);
    }
    if (w == m_lastDownWidget) {
        // The mask is saved before being zeroed, so every button still held gets its mouse-up.
        const int buttons = m_downButtons;
        m_lastDownWidget = nullptr;
        m_downButtons = 0;
        w->m_isDown = false;
        SendMouseUps(w, buttons);
    }
    if (w == m_focusWidget) {
        m_focusWidget = nullptr;
        w->m_hasFocus = false;
        w->OnFocusLost();
    }
    // Only the pointer is dropped; the saved modal stack is left untouched, and a later
    // RemoveBaseModal can still restore from it.
    if (w == m_baseModalWidget)
        m_baseModalWidget = nullptr;
}

void WidgetManager::ForgetWidget(Widget* w)
{
    DisableWidget(w);
    // Saved states are cleared too, so RemoveBaseModal cannot restore a widget that has left the
    // tree. modalFor is only ever compared, so it stays.
    for (PreModalInfo& info : m_preModalInfoList) {
        if (info.prevBaseModalWidget == w)
            info.prevBaseModalWidget = nullptr;
        if (info.prevFocusWidget == w)
            info.prevFocusWidget = nullptr;
    }
    if (m_defaultTab == w)
        m_defaultTab = nullptr;
    if (m_popupCommandWidget == w)
        m_popupCommandWidget = nullptr;
    // This keeps FlushOverlays from painting a widget that has been removed.
    std::erase_if(m_deferredOverlayWidgets, [w](const DeferredOverlay& o) { return o.widget == w; });
}

void WidgetManager::SetFocus(Widget* w)
{
    // Asking to focus a widget outside the tree clears the focus instead.
    if (w != nullptr && !IsInTree(w))
        w = nullptr;
    // Setting the same widget again, including null when nothing has focus, calls nothing.
    if (w == m_focusWidget)
        return;
    Widget* old = m_focusWidget;
    m_focusWidget = nullptr;
    if (old != nullptr) {
        old->m_hasFocus = false;
        old->OnFocusLost();
    }
    // The old widget's callback may have moved the focus itself or taken w out of the tree.
    if (w == nullptr || m_focusWidget != nullptr || !IsInTree(w))
        return;
    // While the application lacks focus, w is recorded without being told; GotFocus sends
    // OnFocusGained later.
    m_focusWidget = w;
    if (m_hasFocus) {
        w->m_hasFocus = true;
        w->OnFocusGained();
    }
}

void WidgetManager::AddBaseModal(Widget* w, const FlagsMod& belowFlags)
{
    if (w == nullptr)
        return;
    // One record for each call, holding the state before it, so nested modals stack and
    // RemoveBaseModal can unwind them. A null w changes nothing.
    m_preModalInfoList.push_back({w, m_baseModalWidget, m_focusWidget, m_belowModalFlagsMod});
    m_baseModalWidget = w;
    m_belowModalFlagsMod = belowFlags;

    const ModalFlags flags = InitModalFlags();
    // When widgets below the modal lose the mouse, hover and any capture they hold end now rather
    // than at the next pointer event.
    if ((flags.underFlags & kWidgetAllowMouse) == 0) {
        if (m_overWidget != nullptr && IsBelowModal(m_overWidget)) {
            Widget* over = m_overWidget;
            m_overWidget = nullptr;
            LeaveWidget(over);
        }
        if (m_lastDownWidget != nullptr && IsBelowModal(m_lastDownWidget)) {
            Widget* down = m_lastDownWidget;
            const int buttons = m_downButtons;
            m_lastDownWidget = nullptr;
            m_downButtons = 0;
            down->m_isDown = false;
            SendMouseUps(down, buttons);
        }
    }
    if ((flags.underFlags & kWidgetAllowFocus) == 0 && m_focusWidget != nullptr &&
        IsBelowModal(m_focusWidget))
        SetFocus(nullptr);
    // This re-finds the hover widget under the new flags at the last known pointer position.
    RehupMouse();
}

void WidgetManager::AddBaseModal(Widget* w)
{
    AddBaseModal(w, m_defaultBelowModalFlagsMod);
}

void WidgetManager::RemoveBaseModal(Widget* w)
{
    auto found = std::find_if(m_preModalInfoList.rbegin(), m_preModalInfoList.rend(),
                              [w](const PreModalInfo& info) { return info.modalFor == w; });
    if (found == m_preModalInfoList.rend())
        return;
    // For example, with records [A, B, C], removing B gives keep 1: C and then B are popped, and
    // restored is B's record. The modal widget goes back to A, and the focus returns to its holder
    // from before B.
    const size_t keep = size_t(std::distance(found, m_preModalInfoList.rend())) - 1;
    PreModalInfo restored;
    while (m_preModalInfoList.size() > keep) {
        restored = m_preModalInfoList.back();
        m_preModalInfoList.pop_back();
    }
    // An unknown w returned earlier; records above w's own are discarded without their states
    // being restored.
    m_baseModalWidget = restored.prevBaseModalWidget;
    m_belowModalFlagsMod = restored.prevBelowModalFlagsMod;
    // SetFocus turns a saved widget that is no longer in the tree into no focus.
    SetFocus(restored.prevFocusWidget);
    RehupMouse();
}

void WidgetManager::SetPopupCommandWidget(Widget* w)
{
    // Any previous popup is removed and deleted first, even when w is null.
    RemovePopupCommandWidget();
    if (w == nullptr)
        return;
    m_popupCommandWidget = w;
    AddWidget(w);
}

void WidgetManager::RemovePopupCommandWidget()
{
    Widget* popup = m_popupCommandWidget;
    if (popup == nullptr)
        return;
    // The pointer is cleared before removal, so a re-entrant call during it finds no popup and
    // cannot delete it twice.
    m_popupCommandWidget = nullptr;
    if (popup->m_parent != nullptr)
        popup->m_parent->RemoveWidget(popup);
    if (m_host != nullptr)
        m_host->SafeDeleteWidget(popup);
    else
        delete popup;
}

void WidgetManager::DeferOverlay(Widget* w, int priority)
{
    if (w == nullptr)
        return;
    m_deferredOverlayWidgets.push_back({w, priority});
    m_overlayDeferred = true;
    // Tracks the lowest pending priority; FlushOverlays recomputes it after painting.
    m_minDeferredOverlayPriority = std::min(m_minDeferredOverlayPriority, priority);
}

void WidgetManager::FlushOverlays(bool all, int belowPriority)
{
    // Outside a draw pass nothing is painted and the queue is left as it is.
    if (m_currentG == nullptr)
        return;
    while (!m_deferredOverlayWidgets.empty()) {
        // The queue is searched again each round, so an overlay deferred during painting is still
        // ordered. On ties, min_element picks the one deferred first.
        auto lowest = std::min_element(
            m_deferredOverlayWidgets.begin(), m_deferredOverlayWidgets.end(),
            [](const DeferredOverlay& a, const DeferredOverlay& b) { return a.priority < b.priority; });
        // For example, pending priorities 3, 1 and 5 with belowPriority 4 paint 1, then 3, and
        // stop at 5.
        if (!all && lowest->priority >= belowPriority)
            break;
        const DeferredOverlay overlay = *lowest;
        m_deferredOverlayWidgets.erase(lowest); // first, so an overlay that defers again cannot loop
        // Each overlay gets its own copy of the current Graphics, so one overlay's translation
        // does not carry into the next.
        Graphics g(*m_currentG);
        const WidgetPoint abs = overlay.widget->GetAbsPos();
        g.Translate(float(abs.x), float(abs.y));
        overlay.widget->PaintOverlay(&g, overlay.priority);
    }
    // Becomes INT_MAX when the queue is empty.
    m_minDeferredOverlayPriority = INT_MAX;
    for (const DeferredOverlay& o : m_deferredOverlayWidgets)
        m_minDeferredOverlayPriority = std::min(m_minDeferredOverlayPriority, o.priority);
}

void WidgetManager::FlushDeferredOverlayWidgets(int belowPriority)
{
    FlushOverlays(false, belowPriority);
}

bool WidgetManager::RunUpdatePass()
{
    // Input handlers copy this count into m_lastInputUpdateCount; partial passes do not advance
    // it.
    ++m_updateCount;
    ModalFlags flags = InitModalFlags();
    UpdateAll(flags);
    return m_dirty || !m_dirtyArea.IsEmpty();
}

void WidgetManager::RunPartialUpdatePass(double fraction)
{
    ModalFlags flags = InitModalFlags();
    PartialUpdateAll(flags, fraction);
}

void WidgetManager::AddDirtyArea(const Rect& area)
{
    // One rectangle holds every area of the frame, so separate areas are joined into it.
    m_dirtyArea = m_dirtyArea.Union(area);
}

namespace {

void BeforeDrawTree(WidgetContainer& container)
{
    for (Widget* w : container.m_widgets) {
        // A hidden widget's whole subtree is skipped; parents get BeforeDraw before their
        // children.
        if (!w->m_visible)
            continue;
        w->BeforeDraw();
        BeforeDrawTree(*w);
    }
}

// The smallest wait of the visible widgets under `container`, or kNoTimedChange when it has none.
int TicksUntilChangeIn(const WidgetContainer& container)
{
    int ticks = WidgetContainer::kNoTimedChange;
    for (const Widget* w : container.m_widgets) {
        if (!w->m_visible)
            continue;
        // Includes each widget's own wait and its subtree's. For waits 5, none and 2, the result
        // is 2; anything at or below 0 returns 0 at once.
        ticks = std::min({ticks, w->TicksUntilChange(), TicksUntilChangeIn(*w)});
        if (ticks <= 0)
            return 0;
    }
    return ticks;
}

} // namespace

int WidgetManager::TicksUntilChange() const
{
    // A present popup forces 0.
    return m_widgets.empty() || m_popupCommandWidget ? 0 : TicksUntilChangeIn(*this);
}

bool WidgetManager::DrawScreen()
{
    // Runs even when there is no screen image to draw into.
    BeforeDrawTree(*this);
    ModalFlags flags = InitModalFlags();
    // Overlays left over from an earlier pass are dropped, not painted.
    m_deferredOverlayWidgets.clear();
    m_minDeferredOverlayPriority = INT_MAX;
    m_drawnArea = Rect();
    m_overlayDeferred = false;
    // With no image, the dirty area and the dirty flags stay pending for a later call.
    if (m_image == nullptr)
        return false;

    flags.Modify(m_widgetFlagsMod);
    Graphics g(m_image);
    const Rect screen(0, 0, m_image->GetWidth(), m_image->GetHeight());
    Rect area = m_dirtyArea.Intersection(screen);
    // The area is used up here; areas added during drawing wait for the next pass.
    m_dirtyArea = Rect();
    if (area.IsEmpty())
        area = Rect();
    // A dirty opaque widget that covers the whole area repaints it anyway: the widgets behind
    // it need no clipped repaint there. (Those in front are marked dirty with it, or are
    // repainted clipped below.)
    auto areaFrom = m_widgets.begin();
    // The last match wins. For example, if the widget at index 2 qualifies, indices 0 and 1 get no
    // clipped repaint, while 2 and those after it still do.
    for (auto it = m_widgets.begin(); it != m_widgets.end() && !area.IsEmpty(); ++it) {
        const Widget* w = *it;
        if (w->m_dirty && w->m_visible && !w->m_hasAlpha && !w->m_hasTransparencies && w->GetRect().ContainsRect(area))
            areaFrom = it;
    }
    Graphics clipped(g);
    clipped.SetClipRect(area);
    // Only top-level widgets are checked.
    const bool anyDirty =
        std::any_of(m_widgets.begin(), m_widgets.end(), [](const Widget* w) { return w->m_dirty; });
    // Overlays deferred while only the area is drawn must stay inside it too.
    m_currentG = anyDirty ? &g : &clipped;
    bool drawn = false;
    if (anyDirty || !area.IsEmpty()) {
        const bool is3D = m_host != nullptr && m_host->Is3D();
        bool areaPass = false;
        for (auto it = m_widgets.begin(); it != m_widgets.end(); ++it) {
            Widget* w = *it;
            // Latches once areaFrom is reached and stays on for every later widget.
            areaPass = areaPass || it == areaFrom;
            // A top-level modal widget and everything drawn after it are drawn as over.
            if (w == m_baseModalWidget)
                flags.isOver = true;
            const bool whole = w->m_dirty;
            // A dirty widget is drawn whole and unclipped; a clean one only where it crosses the
            // area.
            const bool inArea = !whole && areaPass && !area.IsEmpty() && w->GetRect().Intersects(area);
            if (w->m_visible && (whole || inArea)) {
                Graphics widgetG(whole ? g : clipped);
                widgetG.Translate(float(w->m_x), float(w->m_y));
                // Fast stretching is on unless the host reports 3D.
                widgetG.SetFastStretch(!is3D);
                w->DrawAll(flags, &widgetG);
                drawn = true;
                // Everything added is cut to the screen, so the drawn area never extends past the
                // image.
                m_drawnArea = m_drawnArea.Union((whole ? w->GetRect() : w->GetRect().Intersection(area)).Intersection(screen));
            }
            // Hidden widgets count as drawn, so showing them again marks them dirty afresh.
            w->m_dirty = false;
            // After a top-level container of the modal widget, the rest are over as well.
            if (m_baseModalWidget != nullptr && IsAncestorOrSelf(w, m_baseModalWidget))
                flags.isOver = true;
        }
    }
    // At the end of the pass every remaining overlay is painted, whatever its priority.
    FlushOverlays(true, INT_MAX);
    // An overlay may paint anywhere its Graphics lets it.
    if (m_overlayDeferred)
        m_drawnArea = m_drawnArea.Union(m_currentG->GetClipRect());
    // Cleared so that overlays deferred outside a draw are not painted until the next pass.
    m_currentG = nullptr;
    m_dirty = false;
    return drawn;
}

void WidgetManager::SetMouseRects(const Rect& src, const Rect& dest)
{
    m_mouseSourceRect = src;
    m_mouseDestRect = dest;
}

void WidgetManager::MapMouse(int& x, int& y) const
{
    // When either rectangle is empty, coordinates pass through unchanged.
    if (m_mouseSourceRect.IsEmpty() || m_mouseDestRect.IsEmpty())
        return;
    // For example, src 0,0,800,600 and dest 0,0,1600,1200 map x 100 to 100*1600/800 = 200. The
    // product is taken in long long so large values do not overflow int, and the division
    // truncates.
    x = int((long long)(x - m_mouseSourceRect.x) * m_mouseDestRect.width / m_mouseSourceRect.width) +
        m_mouseDestRect.x;
    y = int((long long)(y - m_mouseSourceRect.y) * m_mouseDestRect.height / m_mouseSourceRect.height) +
        m_mouseDestRect.y;
}

void WidgetManager::EnterWidget(Widget* w)
{
    // The flag is set before the callback, so MouseEnter sees the widget as over.
    w->m_isOver = true;
    w->MouseEnter();
    if (w->m_doFinger)
        w->ShowFinger(true);
}

void WidgetManager::LeaveWidget(Widget* w)
{
    w->m_isOver = false;
    w->MouseLeave();
    if (w->m_doFinger)
        w->ShowFinger(false);
}

void WidgetManager::MousePosition(int x, int y)
{
    const int prevX = m_lastMouseX;
    const int prevY = m_lastMouseY;
    m_lastMouseX = x;
    m_lastMouseY = y;

    int localX = 0;
    int localY = 0;
    Widget* at = GetWidgetAt(x, y, &localX, &localY);
    Widget* prevOver = m_overWidget;
    // The old widget leaves before the new one enters, and m_overWidget is null during MouseLeave.
    if (at != m_overWidget) {
        Widget* old = m_overWidget;
        m_overWidget = nullptr;
        if (old != nullptr)
            LeaveWidget(old);
        // The leave callback may have changed the tree.
        if (at != nullptr && !IsInTree(at))
            at = nullptr;
        // If the leave callback already set a new over widget, that one is kept and `at` gets no
        // enter.
        if (at != nullptr && m_overWidget == nullptr) {
            m_overWidget = at;
            EnterWidget(at);
        }
    }
    // A repeated position over the same widget sends no move, which lets RehupMouse call this
    // freely.
    if (at != nullptr && at == m_overWidget && (at != prevOver || x != prevX || y != prevY))
        at->MouseMove(localX, localY);
}

void WidgetManager::MouseDrag(int x, int y)
{
    m_mouseIn = true;
    m_lastMouseX = x;
    m_lastMouseY = y;
    // While dragging, only the pressed widget may be over.
    if (m_overWidget != nullptr && m_overWidget != m_lastDownWidget) {
        Widget* over = m_overWidget;
        m_overWidget = nullptr;
        LeaveWidget(over);
    }
    if (m_lastDownWidget != nullptr) {
        const WidgetPoint abs = m_lastDownWidget->GetAbsPos();
        // The pressed widget gets drags in its own coordinates even when the pointer is outside
        // it; a press on empty space sends no drag.
        m_lastDownWidget->MouseDrag(x - abs.x, y - abs.y);
    }
    Widget* at = GetWidgetAt(x, y);
    // The pressed widget is entered again when the pointer comes back over it, and left otherwise.
    if (at != nullptr && at == m_lastDownWidget) {
        if (m_overWidget != at) {
            m_overWidget = at;
            EnterWidget(at);
        }
    } else if (m_overWidget != nullptr) {
        Widget* over = m_overWidget;
        m_overWidget = nullptr;
        LeaveWidget(over);
    }
}

void WidgetManager::RehupMouse()
{
    // Nothing happens while the pointer is outside the window.
    if (!m_mouseIn)
        return;
    if (m_lastDownWidget != nullptr && m_downButtons != 0) {
        // Captured: only the pressed widget can be over, as during a drag.
        Widget* at = GetWidgetAt(m_lastMouseX, m_lastMouseY);
        if (at != nullptr && at == m_lastDownWidget) {
            if (m_overWidget != at) {
                m_overWidget = at;
                EnterWidget(at);
            }
        } else if (m_overWidget != nullptr) {
            Widget* over = m_overWidget;
            m_overWidget = nullptr;
            LeaveWidget(over);
        }
        return;
    }
    // The position is unchanged, so this only sends enter, leave and move when the widget under
    // the pointer differs.
    MousePosition(m_lastMouseX, m_lastMouseY);
}

void WidgetManager::MouseMove(int x, int y)
{
    MapMouse(x, y);
    m_lastInputUpdateCount = m_updateCount;
    // A button held physically over empty space also counts, so no widget gains hover until it is
    // released.
    if (m_downButtons != 0 || m_actualDownButtons != 0) {
        MouseDrag(x, y);
        return;
    }
    m_mouseIn = true;
    MousePosition(x, y);
}

void WidgetManager::MouseDown(int x, int y, int clickCount)
{
    MapMouse(x, y);
    m_lastInputUpdateCount = m_updateCount;
    const int bit = ButtonBitForCount(clickCount);
    m_actualDownButtons |= bit;
    m_mouseIn = true;

    // A captured press only updates the position; hover stays as it was.
    const bool captured = m_lastDownWidget != nullptr && m_downButtons != 0;
    if (!captured)
        MousePosition(x, y);
    else {
        m_lastMouseX = x;
        m_lastMouseY = y;
    }

    // The popup goes before the hit test, so a press outside it lands on what lies underneath.
    if (m_popupCommandWidget != nullptr) {
        const WidgetPoint abs = m_popupCommandWidget->GetAbsPos();
        const Rect area(abs.x, abs.y, m_popupCommandWidget->m_width, m_popupCommandWidget->m_height);
        if (!area.Contains(x, y))
            RemovePopupCommandWidget();
    }

    Widget* target = nullptr;
    int localX = 0;
    int localY = 0;
    // Capture: for example, a right press while the left is held on widget A goes to A even if the
    // pointer is over B.
    if (m_lastDownWidget != nullptr && m_downButtons != 0) {
        target = m_lastDownWidget;
        const WidgetPoint abs = target->GetAbsPos();
        localX = x - abs.x;
        localY = y - abs.y;
    } else {
        target = GetWidgetAt(x, y, &localX, &localY);
    }

    m_lastDownButtonId = ButtonIdForCount(clickCount);
    m_lastDownWidget = target;
    // With no target there is no capture; a held button still makes moves into drags through
    // m_actualDownButtons.
    if (target == nullptr) {
        m_downButtons = 0;
        return;
    }
    m_downButtons |= bit;
    // clickCount is passed on unchanged, so a double click (2 or -2) reaches the widget as such.
    if (target->WantsFocus() && (GetWidgetFlags(target) & kWidgetAllowFocus) != 0)
        SetFocus(target);
    // A focus callback may have taken the widget away.
    if (m_lastDownWidget != target)
        return;
    target->m_isDown = true;
    target->MouseDown(localX, localY, clickCount);
}

void WidgetManager::MouseUp(int x, int y, int clickCount)
{
    MapMouse(x, y);
    m_lastInputUpdateCount = m_updateCount;
    const int bit = ButtonBitForCount(clickCount);
    // The physical bit is cleared even when no widget owns it.
    m_actualDownButtons &= ~bit;
    m_lastMouseX = x;
    m_lastMouseY = y;
    // For example, with left and right held on A (mask 3), releasing left leaves mask 2 and A
    // keeps capture; releasing right then ends it.
    if (m_lastDownWidget != nullptr && (m_downButtons & bit) != 0) {
        Widget* w = m_lastDownWidget;
        m_downButtons &= ~bit;
        if (m_downButtons == 0)
            m_lastDownWidget = nullptr;
        w->m_isDown = false;
        // Local coordinates, as MouseDown and MouseDrag get them.
        const WidgetPoint abs = w->GetAbsPos();
        w->MouseUp(x - abs.x, y - abs.y, clickCount);
    } else {
        m_downButtons &= ~bit;
    }
    // Hover is re-evaluated only once no capture remains.
    if (m_lastDownWidget == nullptr || m_downButtons == 0)
        MousePosition(x, y);
}

void WidgetManager::MouseExit(int x, int y)
{
    MapMouse(x, y);
    m_lastMouseX = x;
    m_lastMouseY = y;
    // Buttons and capture stay; RehupMouse does nothing until the pointer returns.
    m_mouseIn = false;
    if (m_overWidget != nullptr) {
        Widget* over = m_overWidget;
        m_overWidget = nullptr;
        LeaveWidget(over);
    }
}

void WidgetManager::MouseWheel(int delta)
{
    m_lastInputUpdateCount = m_updateCount;
    // The wheel goes to the focus widget, not the one under the pointer; without focus it is
    // dropped.
    if (m_focusWidget != nullptr)
        m_focusWidget->MouseWheel(delta);
}

void WidgetManager::KeyDown(int key)
{
    m_lastInputUpdateCount = m_updateCount;
    // Keys outside 0..254 are not recorded but are still forwarded.
    if (key >= 0 && key < kKeyCount)
        m_keyDown[size_t(key)] = true;
    // Ctrl+Tab belongs to the default-tab widget (as a character); the focus widget must not
    // also move the focus on it.
    if (key == Plat::kKeyTab && IsKeyDown(Plat::kKeyControl))
        return;
    if (m_focusWidget != nullptr)
        m_focusWidget->KeyDown(key);
}

void WidgetManager::KeyUp(int key)
{
    m_lastInputUpdateCount = m_updateCount;
    if (key >= 0 && key < kKeyCount)
        m_keyDown[size_t(key)] = false;
    if (key == Plat::kKeyTab && IsKeyDown(Plat::kKeyControl))
        return;
    if (m_focusWidget != nullptr)
        m_focusWidget->KeyUp(key);
}

void WidgetManager::KeyChar(char c)
{
    m_lastInputUpdateCount = m_updateCount;
    // Ctrl+Tab never reaches the focus widget, even when there is no default-tab widget.
    if (c == '\t' && IsKeyDown(Plat::kKeyControl)) {
        if (m_defaultTab != nullptr)
            m_defaultTab->KeyChar(c);
        return;
    }
    if (m_focusWidget != nullptr)
        m_focusWidget->KeyChar(c);
}

void WidgetManager::GotFocus()
{
    // Repeated calls do nothing.
    if (m_hasFocus)
        return;
    m_hasFocus = true;
    if (m_focusWidget != nullptr) {
        m_focusWidget->m_hasFocus = true;
        // Delivers the gain that SetFocus held back while the application lacked focus.
        m_focusWidget->OnFocusGained();
    }
}

void WidgetManager::LostFocus()
{
    m_actualDownButtons = 0;
    // Each held key gets a KeyUp through the normal path, while the focus widget still holds
    // focus, so it sees every release.
    for (int key = 0; key < kKeyCount; ++key)
        if (m_keyDown[size_t(key)])
            KeyUp(key);
    if (m_hasFocus) {
        m_hasFocus = false;
        if (m_focusWidget != nullptr) {
            m_focusWidget->m_hasFocus = false;
            m_focusWidget->OnFocusLost();
        }
    }
    // Clears captured buttons and sends their mouse-ups.
    ReleaseAllButtons();
}

void WidgetManager::ReleaseAllButtons()
{
    Widget* w = m_lastDownWidget;
    const int buttons = m_downButtons;
    // State is cleared before the callbacks, so a MouseUp handler sees no capture. The pointer is
    // not re-evaluated here.
    m_lastDownWidget = nullptr;
    m_downButtons = 0;
    m_actualDownButtons = 0;
    if (w == nullptr)
        return;
    w->m_isDown = false;
    SendMouseUps(w, buttons);
}

} // namespace Vel
