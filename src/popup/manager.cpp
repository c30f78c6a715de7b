// The screen manager. It sits between the programs and the text screen: the
// characters of a command ("~" to "/") written through BIOS 10h/09h never
// reach the screen, and each whole command is acted on when its "/" arrives.
// Windows open on a stack that keeps what they cover; menus run right there,
// inside the write, and answer by typing into the keyboard queue; F1 is
// seen before the program and opens a help window.
#include "popup/manager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/install_layout.h"
#include "platform/programs.h"
#include "popup/draw.h"
#include "popup/menu.h"
#include "popup/session.h"
#include "popup/stack.h"

namespace tq::popup {

namespace {

// The log keeps the last commands; a long printer wait must not grow it
// without end.
constexpr std::size_t kLogLimit = 20000;
constexpr std::uint8_t kNoticeColour = 0x70;  // black on light grey
constexpr std::uint8_t kNoticeTitle = 0x71;   // blue on light grey
constexpr int kNoticeWidth = 76;
constexpr const char* kHelpTitle = " HELP ";
constexpr const char* kAnyKey = " Press any key ";
constexpr const char* kDefaultWindowFile = "tq.win";
// "L=ed", sent by the guide at start-up, only announces it.
constexpr const char* kStartUpOperand = "ed";

// The number after prefix in word ("ITM05" gives 5); nullopt otherwise.
std::optional<int> NumberAfter(std::string_view word, std::string_view prefix) {
  if (word.size() <= prefix.size() || word.size() > prefix.size() + 3 ||
      !SameName(word.substr(0, prefix.size()), prefix)) {
    return std::nullopt;
  }
  int value = 0;
  for (char ch : word.substr(prefix.size())) {
    if (ch < '0' || ch > '9') {
      return std::nullopt;
    }
    value = value * 10 + (ch - '0');
  }
  return value;
}

// A framed notice centred on the screen (help texts, window-file errors).
WindowDef NoticeWindow(const std::string& title, const std::vector<std::string>& lines) {
  WindowDef notice;
  notice.kind = WindowDef::Kind::kMessage;
  notice.name = "(notice)";
  notice.frame = FrameStyle::kDouble;
  notice.colour = notice.disabled = notice.bar = kNoticeColour;
  notice.titleColour = kNoticeTitle;
  notice.title = title;
  notice.footer = kAnyKey;
  for (const std::string& line : lines) {
    if (notice.texts.size() == platform::kRows - 4) {
      break;
    }
    notice.texts.push_back(line.substr(0, kNoticeWidth));
  }
  std::size_t widest = std::max(title.size(), notice.footer.size());
  for (const std::string& line : notice.texts) {
    widest = std::max(widest, line.size());
  }
  notice.width = static_cast<int>(std::min<std::size_t>(widest, kNoticeWidth));
  const Box size = WindowBox(notice, 1, 1);
  notice.top = (platform::kRows - size.bottom) / 2 + 1;
  notice.left = (platform::kCols - size.right) / 2 + 1;
  return notice;
}

// Sets a flag for the life of a scope.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

// Hides the cursor while a window reads keys, and shows it again after.
class HiddenCursor {
 public:
  explicit HiddenCursor(platform::TextScreen& screen) : screen_(screen), visible_(screen.cursorVisible) {
    screen_.ShowCursor(false);
  }
  ~HiddenCursor() { screen_.ShowCursor(visible_); }
  HiddenCursor(const HiddenCursor&) = delete;
  HiddenCursor& operator=(const HiddenCursor&) = delete;

 private:
  platform::TextScreen& screen_;
  bool visible_;
};

}  // namespace

struct ScreenManager::Impl {
  Impl(platform::Machine& m, std::optional<std::filesystem::path> session)
      : machine(m), sessionPath(std::move(session)), stack(m.screen) {}

  platform::Machine& machine;
  std::optional<std::filesystem::path> sessionPath;
  std::string sessionFailure;  // the first session write that failed
  WindowFile defs;
  WindowStack stack;
  std::map<std::string, int> lastChosen;  // upper-case window name to item
  std::string screenShown;                // the full screen shown last
  bool busy = false;                      // a menu or help window reads keys
  // The window file as last parsed, and its definitions as read (the
  // menus' settings change the copy in use).
  std::optional<std::string> parsedText;
  WindowFile parsedDefs;
  int parses = 0;
  // A window file looked up by name just before the manager was set up
  // (the launcher checks it before it takes the terminal): the next "L=" of
  // that name takes it without looking through the folders again.
  std::optional<std::pair<std::string, std::filesystem::path>> foundBefore;

  // --- W: windows -----------------------------------------------------------
  void ShowWindow(const Command& command) {
    WindowDef* window = defs.FindWindow(command.target);
    if (!window) {
      return;
    }
    const bool posGiven = ApplySettings(*window, command);
    if (command.Has("SETUP")) {
      return;
    }
    const std::size_t level = Place(*window);
    stack.At(level).noHelp = command.Has("NOHELP");
    const bool isMenu = window->kind == WindowDef::Kind::kMenu;
    const int start = isMenu ? OpeningItem(window->items, StartItem(*window, command, posGiven)) : 0;
    DrawWindow(stack, level, *window, start);
    if (command.Has("NOWAIT")) {
      return;
    }
    if (isMenu) {
      RunMenuCommand(level, *window, command, start);
    } else {
      WaitForKey();
      CloseUnlessKept(window->name, command);
    }
  }

  // Applies TXTnn, ITMnn, ENAnn, DISnn and POSnn in the order given; true
  // when a POSnn named an item.
  bool ApplySettings(WindowDef& window, const Command& command) {
    bool posGiven = false;
    const int items = static_cast<int>(window.items.size());
    for (const Operand& operand : command.operands) {
      if (operand.isSetting) {
        if (auto n = NumberAfter(operand.word, "TXT");
            n && *n >= 1 && *n <= static_cast<int>(window.texts.size())) {
          window.texts[*n - 1] = operand.value;
        }
        if (auto n = NumberAfter(operand.word, "ITM"); n && *n >= 1 && *n <= items) {
          window.items[*n - 1].shown = operand.value;
        }
        continue;
      }
      for (const auto& [prefix, enable] : {std::pair{"ENA", true}, std::pair{"DIS", false}}) {
        const auto n = NumberAfter(operand.word, prefix);
        if (!n || *n > items) {
          continue;
        }
        for (int i = 1; i <= items; ++i) {
          if (*n == 0 || *n == i) {
            window.items[i - 1].enabled = enable;
          }
        }
      }
      if (auto n = NumberAfter(operand.word, "POS"); n && *n >= 1 && *n <= items) {
        window.current = *n;
        posGiven = true;
      }
    }
    return posGiven;
  }

  // The level of the window: where it is open already, or newly opened.
  std::size_t Place(const WindowDef& window) {
    const Box wanted = WindowBox(window, window.top, window.left);
    if (auto level = stack.Find(window.name)) {
      // A window file loaded meanwhile may have resized it.
      const Box& now = stack.At(*level).box;
      const bool sameSize = now.bottom - now.top == wanted.bottom - wanted.top &&
                            now.right - now.left == wanted.right - wanted.left;
      if (sameSize || *level + 1 != stack.Size()) {
        return *level;
      }
      stack.Remove(*level);
    }
    return stack.Open(window.name, wanted);
  }

  int StartItem(const WindowDef& window, const Command& command, bool posGiven) const {
    if (posGiven || !command.Has("RECALL")) {
      return window.current;
    }
    const auto found = lastChosen.find(Key(window.name));
    return found != lastChosen.end() ? found->second : window.current;
  }

  void RunMenuCommand(std::size_t level, WindowDef& window, const Command& command, int start) {
    std::optional<int> chosen;
    {
      FlagScope busyScope(busy);
      HiddenCursor cursor(machine.screen);
      MenuRun run{machine.keyboard, stack, level, window, command.Has("NOESC"), Movable(window, command), {}};
      if (!command.Has("NOHELP") && defs.HelpForWindow(window.name)) {
        const std::string name = window.name;
        run.help = [this, name] { ShowHelp(defs.HelpForWindow(name)); };
      }
      chosen = RunMenu(run, start);
      // Where the user moved it is where it opens next time.
      const Box& box = stack.At(level).box;
      window.top = box.top;
      window.left = box.left;
    }
    std::string answer;
    if (chosen) {
      lastChosen[Key(window.name)] = *chosen;
      answer = window.items[*chosen - 1].answer;
    }
    CloseUnlessKept(window.name, command);
    machine.keyboard.Type(answer + "\r");
  }

  static bool Movable(const WindowDef& window, const Command& command) {
    if (command.Has("NOMOVE")) {
      return false;
    }
    return command.Has("MOVE") || window.movable;
  }

  void CloseUnlessKept(const std::string& name, const Command& command) {
    if (command.Has("NOCLEAR")) {
      return;
    }
    if (auto level = stack.Find(name)) {
      stack.Remove(*level);
    }
  }

  void WaitForKey() {
    FlagScope busyScope(busy);
    HiddenCursor cursor(machine.screen);
    machine.keyboard.ReadKey();
  }

  static std::string Key(const std::string& name) {
    std::string key = name;
    for (char& ch : key) {
      ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    return key;
  }

  // --- help and notices -------------------------------------------------------
  // Shows a notice over everything until a key is pressed.
  void ShowNotice(const WindowDef& notice) {
    const std::size_t level = stack.Open(notice.name, WindowBox(notice, notice.top, notice.left));
    DrawWindow(stack, level, notice, 0);
    WaitForKey();
    stack.Remove(level);
  }

  // Shows the help window; false when there is no help.
  bool ShowHelp(const HelpText* help) {
    if (!help) {
      return false;
    }
    ShowNotice(NoticeWindow(help->title.empty() ? kHelpTitle : help->title, help->lines));
    return true;
  }

  // F1 outside a menu: help for the window on top, or for the place of the
  // cursor on the screen shown; false when there is none.
  bool HelpKey() {
    if (!stack.Empty()) {
      const OpenWindow& top = stack.At(stack.Size() - 1);
      if (top.noHelp) {
        return false;
      }
      if (const HelpText* help = defs.HelpForWindow(top.name)) {
        return ShowHelp(help);
      }
    }
    return ShowHelp(defs.HelpAt(screenShown, machine.screen.row, machine.screen.col));
  }

  // --- C, s, L, M -------------------------------------------------------------
  void Close(const Command& command) {
    if (SameName(command.target, "LAST")) {
      if (!stack.Empty()) {
        stack.Remove(stack.Size() - 1);
      }
    } else if (SameName(command.target, "ALL")) {
      stack.CloseAll();
    }
  }

  void ShowScreen(const Command& command) {
    const ScreenDef* screen = defs.FindScreen(command.target);
    if (!screen) {
      return;
    }
    std::copy(screen->video.begin(), screen->video.end(), machine.screen.video.begin());
    // The windows went with the screen they stood on.
    stack.Forget();
    screenShown = screen->name;
  }

  void UpdateSession(const std::function<void(SessionRecord&)>& change) {
    if (!sessionPath) {
      return;
    }
    SessionRecord record = ReadSession(*sessionPath).value_or(SessionRecord{});
    change(record);
    errno = 0;
    if (!WriteSession(*sessionPath, record) && sessionFailure.empty()) {
      sessionFailure = "cannot write the session record " + sessionPath->string() +
                       (errno != 0 ? ": " + std::string(std::strerror(errno)) : std::string());
    }
  }
};

ScreenManager::ScreenManager(platform::Machine& machine, std::optional<std::filesystem::path> sessionPath)
    : impl_(std::make_unique<Impl>(machine, std::move(sessionPath))) {
  machine.SetVideoHook(this);
  machine.keyboard.SetInterceptor(this);
}

const std::string& ScreenManager::SessionFailure() const { return impl_->sessionFailure; }

ScreenManager::~ScreenManager() {
  impl_->machine.SetVideoHook(nullptr);
  impl_->machine.keyboard.SetInterceptor(nullptr);
}

std::optional<std::string> ScreenManager::Load(const std::filesystem::path& path) {
  errno = 0;
  std::optional<std::string> text = platform::ReadWholeFile(path);
  const int readError = errno;
  const std::string label = path.filename().string();
  if (!text) {
    // By its whole path: the name alone does not say which copy it was.
    return path.string() + ": cannot be read" +
           (readError != 0 ? std::string(" (") + std::strerror(readError) + ")" : "");
  }
  // The launcher checks the file before it takes the terminal and then
  // loads it again with L=: the same text gives the same definitions.
  if (impl_->parsedText == *text) {
    Use(WindowFile(impl_->parsedDefs));
    return std::nullopt;
  }
  ++impl_->parses;
  ParsedWindowFile parsed = ParseWindowFile(*text, label);
  if (!parsed.definitions) {
    return parsed.error;
  }
  impl_->parsedText = std::move(*text);
  impl_->parsedDefs = *parsed.definitions;
  Use(std::move(*parsed.definitions));
  return std::nullopt;
}

std::optional<std::string> ScreenManager::LoadFound(std::string_view name,
                                                    const std::filesystem::path& path) {
  std::optional<std::string> error = Load(path);
  if (!error) {
    impl_->foundBefore.emplace(std::string(name), path);
  }
  return error;
}

void ScreenManager::Use(WindowFile definitions) {
  impl_->defs = std::move(definitions);
  impl_->lastChosen.clear();
}

std::optional<std::string> ScreenManager::Resume() {
  std::optional<std::string> error;
  if (impl_->sessionPath) {
    const std::optional<SessionRecord> record = ReadSession(*impl_->sessionPath);
    if (record && !record->windowFile.empty()) {
      error = Load(record->windowFile);
      if (!error) {
        return std::nullopt;
      }
    }
  }
  const auto found = FindWindowFile(impl_->machine.files, kDefaultWindowFile);
  if (!found) {
    return error ? error : std::string(kDefaultWindowFile) + ": window file not found";
  }
  return Load(*found);
}

bool ScreenManager::OnCharWrite(std::uint8_t ch) {
  if (!inCommand_) {
    if (ch != '~') {
      return false;
    }
    inCommand_ = true;
    collecting_.assign(1, '~');
    return true;
  }
  collecting_.push_back(static_cast<char>(ch));
  if (ch == '/') {
    std::string command;
    command.swap(collecting_);
    inCommand_ = false;
    Execute(command);
  } else if (collecting_.size() >= kMaxCommandLength) {
    // A runaway: drop it and pass text through until the next "~".
    inCommand_ = false;
    collecting_.clear();
  }
  return true;
}

bool ScreenManager::Intercept(const platform::Key& key) {
  // F1 is used up only where it shows help; elsewhere it reaches the
  // program as any other key does.
  if (!platform::IsExtended(key) || platform::ScanCode(key) != platform::scan::kF1 || impl_->busy) {
    return false;
  }
  return impl_->HelpKey();
}

void ScreenManager::Execute(std::string_view text) {
  if (log_.size() >= kLogLimit) {
    log_.erase(log_.begin(), log_.begin() + kLogLimit / 2);
  }
  log_.emplace_back(text);
  const std::optional<Command> command = ParseCommand(text);
  if (!command || impl_->busy) {
    return;
  }
  switch (command->letter) {
    case 'W':
      impl_->ShowWindow(*command);
      break;
    case 'C':
      impl_->Close(*command);
      break;
    case 'S':
      impl_->ShowScreen(*command);
      break;
    case 'L':
      LoadCommand(command->target);
      break;
    case 'M':
      impl_->UpdateSession([&](SessionRecord& record) { record.pendingMacro = command->target; });
      break;
    default:  // "P=TEMP" asks for nothing that this screen manager keeps
      break;
  }
}

void ScreenManager::LoadCommand(const std::string& name) {
  if (SameName(name, kStartUpOperand)) {
    return;
  }
  std::optional<std::filesystem::path> path;
  if (impl_->foundBefore && SameName(impl_->foundBefore->first, name)) {
    path = impl_->foundBefore->second;
  } else {
    path = FindWindowFile(impl_->machine.files, name);
  }
  impl_->foundBefore.reset();
  std::optional<std::string> error = path ? Load(*path) : name + ": window file not found";
  if (error) {
    impl_->ShowNotice(NoticeWindow(" WINDOW FILE ", {*error}));
    return;
  }
  std::error_code ignored;
  const std::string recorded = std::filesystem::absolute(*path, ignored).string();
  impl_->UpdateSession([&](SessionRecord& record) { record.windowFile = recorded; });
}

std::vector<std::string> ScreenManager::OpenWindows() const {
  std::vector<std::string> names;
  for (std::size_t level = 0; level < impl_->stack.Size(); ++level) {
    names.push_back(impl_->stack.At(level).name);
  }
  return names;
}

bool ScreenManager::IsOpen(std::string_view window) const { return impl_->stack.Find(window).has_value(); }

const WindowFile& ScreenManager::Definitions() const { return impl_->defs; }

int ScreenManager::WindowFileParses() const { return impl_->parses; }

std::optional<std::filesystem::path> FindWindowFile(const platform::FileSystem& files,
                                                    std::string_view name) {
  // A window file is named by a plain file name.
  if (name.empty() || name == "." || name == ".." || name.find_first_of("/\\:") != std::string_view::npos) {
    return std::nullopt;
  }
  std::error_code error;
  if (auto resolved = files.Resolve(name); resolved && std::filesystem::is_regular_file(*resolved, error)) {
    return resolved;
  }
  // Beside the program (the build folder), then where its installation
  // keeps its resources (PREFIX/share/tq).
  std::vector<std::filesystem::path> folders = {platform::ExecutableDir()};
  if (const auto installed = platform::InstallationOf(folders.front())) {
    folders.push_back(installed->data);
  }
  for (const std::filesystem::path& folder : folders) {
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
      if (SameName(it->path().filename().string(), name) && it->is_regular_file(error)) {
        return it->path();
      }
    }
    error.clear();
  }
  return std::nullopt;
}

}  // namespace tq::popup
