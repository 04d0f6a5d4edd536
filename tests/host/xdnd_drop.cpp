// Drags files to a point of the X screen and drops them there as a file manager does (the XDND
// protocol), so that the window under the point receives a real drop.
// usage: xdnd_drop X Y FILE_URI...
// Exits 0 when the window took the drop, 2 when it refused it, 1 when no drop could be made.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long kXdndVersion = 5;
// Covers the whole exchange with the target, not each single event.
constexpr auto kPatience = std::chrono::seconds(10);

struct Atoms {
  explicit Atoms(Display* display)
      : aware(Intern(display, "XdndAware")),
        selection(Intern(display, "XdndSelection")),
        enter(Intern(display, "XdndEnter")),
        position(Intern(display, "XdndPosition")),
        status(Intern(display, "XdndStatus")),
        drop(Intern(display, "XdndDrop")),
        leave(Intern(display, "XdndLeave")),
        finished(Intern(display, "XdndFinished")),
        copy(Intern(display, "XdndActionCopy")),
        uriList(Intern(display, "text/uri-list")) {}
  // False makes the server create a name it doesn't know yet, so the result is usable even if no
  // other program has used the protocol.
  static Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }
  // Members are initialized in this order, whatever the order of the constructor's list, so keep
  // the two alike.
  Atom aware, selection, enter, position, status, drop, leave, finished, copy, uriList;
};

// Only the presence of the property counts, not its value. The call also succeeds for a missing
// property and then reports the type None, hence the second test.
bool IsAware(Display* display, Window window, Atom aware) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, window, aware, 0, 1, False, AnyPropertyType, &type, &format, &count,
                                        &after, &data) == Success &&
                     type != None;
  if (data) XFree(data);
  return found;
}

// The topmost window at the point that takes drops, looking down from the root.
Window TargetAt(Display* display, Window root, int x, int y, Atom aware) {
  Window window = root, child = None;
  int localX = 0, localY = 0;
  // Each turn asks which child of the current window holds the point and steps into it, for
  // example from the root to a frame and then to the client window inside. The walk ends at the
  // first window that takes drops, or with None where no child is left. The root itself is never
  // tested.
  while (XTranslateCoordinates(display, root, window, x, y, &localX, &localY, &child) && child != None) {
    window = child;
    if (IsAware(display, window, aware)) return window;
  }
  return None;
}

void Send(Display* display, Window target, Atom type, long l0, long l1, long l2, long l3, long l4) {
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = type;
  // With format 32, Xlib takes the data as an array of long, even where long has 64 bits.
  event.xclient.format = 32;
  long* data = event.xclient.data.l;
  data[0] = l0;
  data[1] = l1;
  data[2] = l2;
  data[3] = l3;
  data[4] = l4;
  // An empty event mask delivers the event to the client that created the target window.
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// Hands the file list to whoever asks for the dragged data.
void Answer(Display* display, const XSelectionRequestEvent& request, const Atoms& atoms, const std::string& uris) {
  XEvent reply = {};
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  // None tells the requestor that it gets no data; this stands unless the request is for the drag
  // selection as a URI list.
  reply.xselection.property = None;
  if (request.selection == atoms.selection && request.target == atoms.uriList) {
    // The data must be stored before the notification goes out, because the requestor reads the
    // property on receiving it.
    XChangeProperty(display, request.requestor, request.property, atoms.uriList, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(uris.data()), static_cast<int>(uris.size()));
    reply.xselection.property = request.property;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}

bool WaitForEvent(Display* display, std::chrono::steady_clock::time_point deadline) {
  // XPending comes first because Xlib may already have read events into its own queue, where
  // select on the socket wouldn't see them.
  while (!XPending(display)) {
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero()) return false;
    const int fd = ConnectionNumber(display);
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    // Waits at most 20 ms per turn, so the deadline is checked regularly. The set and the timeout
    // are rebuilt each time because select may change both.
    timeval timeout = {0, 20000};
    select(fd + 1, &readable, nullptr, nullptr, &timeout);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: xdnd_drop X Y FILE_URI...\n");
    return 1;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "xdnd_drop: cannot open the display\n");
    return 1;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  std::string uris;
  // The URI list format ends each entry with CR LF, the last one included.
  for (int i = 3; i < argc; ++i) uris += std::string(argv[i]) + "\r\n";

  const Atoms atoms(display);
  const Window root = DefaultRootWindow(display);
  // Never mapped, so it can't cover the target; it only identifies the drag and owns the
  // selection.
  const Window source = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
  // Must precede the first message, since the target may ask for the data as soon as the drag
  // enters.
  XSetSelectionOwner(display, atoms.selection, source, CurrentTime);
  const Window target = TargetAt(display, root, x, y, atoms.aware);
  if (target == None) {
    std::fprintf(stderr, "xdnd_drop: no window takes drops at %d,%d\n", x, y);
    return 1;
  }
  const long sourceId = static_cast<long>(source);
  // The top byte of the second value carries the version, so 5 becomes 0x05000000. Its lowest bit
  // stays clear, which says that the types offered are all in the message itself: here just one.
  Send(display, target, atoms.enter, sourceId, kXdndVersion << 24, static_cast<long>(atoms.uriList), 0, 0);
  // The point travels as root coordinates in one value, x in the upper half: 100,50 becomes
  // 0x00640032.
  Send(display, target, atoms.position, sourceId, 0, (static_cast<long>(x) << 16) | y, CurrentTime,
       static_cast<long>(atoms.copy));

  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  bool dropped = false;
  // The target sets the pace: its status answers the position, the drop follows an accepting
  // status, and its finished message ends the run. Requests for the data are served whenever they
  // come, before or after the drop. Other events are ignored.
  while (WaitForEvent(display, deadline)) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == SelectionRequest) {
      Answer(display, event.xselectionrequest, atoms, uris);
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.status) {
      // The lowest bit says whether the target would accept a drop here. On a refusal the leave
      // message ends the drag for the target too.
      if (!(event.xclient.data.l[1] & 1)) {
        Send(display, target, atoms.leave, sourceId, 0, 0, 0, 0);
        std::fprintf(stderr, "xdnd_drop: the window refused the drop\n");
        return 2;
      }
      // The target may send more than one status, but the drop must go out only once.
      if (!dropped) Send(display, target, atoms.drop, sourceId, 0, CurrentTime, 0, 0);
      dropped = true;
    } else if (event.type == ClientMessage && event.xclient.message_type == atoms.finished) {
      return 0;
    }
  }
  // Reached only when the deadline passes, whether the status or the finished message failed to
  // come.
  std::fprintf(stderr, "xdnd_drop: the window did not finish the drop in time\n");
  return 1;
}
