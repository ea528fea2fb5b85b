#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QDialog;
class QWidget;

// Common file dialogs open centred over the window that owns them, inside the
// visible work area of that window's monitor, and on top.

// Where a window of Wnd's size goes when centred over Owner (both screen
// rectangles, frame included) and then pushed inside WorkArea; a window larger
// than the work area sits at the work area's top-left corner. Integer
// division rounds toward zero.
QPoint CenterWindowOver(const QRect& owner, const QRect& wnd, const QRect& workArea);

// TopLeft moved just far enough for a window of Size to lie inside WorkArea;
// a window larger than the work area sits at its top-left corner.
QPoint KeepInside(QPoint topLeft, QSize size, const QRect& workArea);

// Where the main window goes: Client (the window
// without its frame) moved and, where it is too large, shrunk but not below
// Minimum, so that Client grown by Frame lies inside WorkArea. A window that
// fits keeps its place; one that cannot fit even at Minimum sits at the work
// area's top-left corner.
QRect KeepWindowInArea(const QRect& client, const QMargins& frame, const QRect& workArea, const QSize& minimum);

// The work area a window whose frame is Frame belongs on: of WorkAreas (the
// screens' work areas, the primary screen's first) the one that holds the
// largest part of Frame, else the primary screen's, as for a window saved on a
// monitor that has since gone. An empty rectangle without any screen.
QRect WorkAreaFor(const QRect& frame, const std::vector<QRect>& workAreas);

// The work areas of the screens, the primary screen's first.
std::vector<QRect> ScreenWorkAreas();

// The frame a window manager is expected to draw around Window (title bar and
// borders): the real one once the window has been shown, before that a title
// bar and borders as the style draws them.
QMargins FrameEstimate(const QWidget& window);

// Size, shrunk where it is larger than Room but not below Minimum.
QSize FitSize(QSize size, QSize room, QSize minimum);

// The size a dialog of Wanted size opens at over Owner (or on the primary
// screen): no larger than the work area of that screen less the dialog's
// frame, so that its title bar and its buttons are on the screen.
QSize DialogSizeOnScreen(const QWidget& dialog, const QWidget* owner, QSize wanted);

// The window the dialogs of the current command belong to: the application's
// active modal or pop-up window when there is one, else the active window.
QWidget* GetDialogOwner();

// Runs Dialog modally, moved once at its first showing by CenterWindowOver over
// Parent (or GetDialogOwner() when Parent is null) and the work area of
// Parent's monitor, and first made smaller where it would not fit on that
// work area. True when the user confirmed.
bool ExecuteDialog(QDialog& dialog, QWidget* parent);
