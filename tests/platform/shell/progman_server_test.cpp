/*
 * Drives the progman DDE server from the fixture's client window and checks what each execute
 * leaves under the XDG config and data directories: a merged menu file and a directory file per
 * group, and per item a desktop entry with a 32x32 PNG of the program's icon. Value and
 * ExecProgram read desktop-file values back with their escapes undone, so tests compare plain
 * text. The tests cover rollback of failed executes, file stems for hostile or colliding names,
 * launching entries through gio, refused commands, conversation start and end, and the dde trace
 * channel.
 */
#include <cairo.h>
#include <unistd.h>

#include <cstdlib>

#include <regex>
#include <set>
#include <string>

#include <gmock/gmock.h>

#include "platform/dos/codepage.h"
#include "tests/platform/shell/shell_fixture.h"
#include "tests/support/trace_capture.h"

namespace shell_test {
namespace {

// Creates and shows a group, then adds one item with program path, title, icon path and icon index
// 0; the expected file names in the tests derive from the group and the title, with blanks and
// dots in them turned into hyphens.
constexpr char kDefaultCommand[] =
    "[CreateGroup(Ryda Stats)][ShowGroup(Ryda Stats,1)]"
    "[AddItem(C:\\RYDA\\ryda.exe,Ryda v1.0,C:\\RYDA\\ryda.exe,0)]";

// Builds the same three-command sequence for any group and title, always with the existing program
// file and icon 0; the names are pasted in unquoted, so they reach the parser exactly as given.
std::string GroupCommand(const std::string& group, const std::string& title) {
  return "[CreateGroup(" + group + ")][ShowGroup(" + group + ",1)][AddItem(C:\\RYDA\\ryda.exe," +
         title + ",C:\\RYDA\\ryda.exe,0)]";
}

// The value of a key of a desktop file, with the general escapes undone.
std::string Value(const std::string& text, const std::string& key) {
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // rfind at position 0 is a prefix test, so only a line beginning with key= matches, and the
    // first such line wins.
    if (line.rfind(key + "=", 0) == 0) {
      std::string value;
      const std::string raw = line.substr(key.size() + 1);
      for (std::size_t i = 0; i < raw.size(); ++i) {
        // A backslash before s, n, t or r becomes a blank, newline, tab or carriage return; before
        // any other character it yields that character, and a lone backslash at the end is kept.
        if (raw[i] == '\\' && i + 1 < raw.size()) {
          const char e = raw[++i];
          value += e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
        } else {
          value += raw[i];
        }
      }
      return value;
    }
  }
  // A missing key gives a marker rather than an empty string, so an expected empty value cannot
  // match by accident.
  return "<no " + key + ">";
}

// The one argument of an Exec value, as a desktop starts it: quotes taken off, the escapes inside
// them undone, %% a single %.
std::string ExecProgram(const std::string& exec) {
  std::string program;
  // The value must be one quoted argument; the loop strips the first and last characters either
  // way.
  EXPECT_TRUE(exec.size() >= 2 && exec.front() == '"' && exec.back() == '"') << exec;
  for (std::size_t i = 1; i + 1 < exec.size(); ++i) {
    // A backslash is dropped and the next character kept, and %% becomes %; the quoted value
    // "a\"b%%" gives a"b%.
    if (exec[i] == '\\' || (exec[i] == '%' && exec[i + 1] == '%')) {
      ++i;
    }
    program += exec[i];
  }
  return program;
}

TEST_F(ShellTest, DefaultCommandWritesValidMenuFilesWithTheProgramsIcon) {
  HWND server = Connect();
  EXPECT_EQ(Execute(server, kDefaultCommand), DDE_FACK);

  // One menu file in the config tree, and in the data tree the entry, the group's directory file
  // and the item's icon.
  EXPECT_EQ(FilesBelow(scratch_ / "config"),
            std::vector<std::string>{"menus/applications-merged/ryda-Ryda-Stats.menu"});
  EXPECT_EQ(FilesBelow(data_),
            (std::vector<std::string>{"applications/ryda-Ryda-Stats-Ryda-v1-0.desktop",
                                      "desktop-directories/ryda-Ryda-Stats.directory",
                                      "icons/hicolor/32x32/apps/ryda-Ryda-Stats-Ryda-v1-0.png"}));
  const auto entry = data_ / "applications/ryda-Ryda-Stats-Ryda-v1-0.desktop";
  const auto directory = data_ / "desktop-directories/ryda-Ryda-Stats.directory";
  EXPECT_EQ(Validate(entry), "");
  EXPECT_EQ(Validate(directory), "");
  // Exec is the quoted host path of the program file and Path its host directory; the group's own
  // X- category in Categories is what the menu file below includes, which places the item in its
  // group.
  EXPECT_EQ(ReadHostFile(entry), "[Desktop Entry]\nType=Application\nName=Ryda v1.0\nExec=\"" +
                                     program_.string() +
                                     "\"\nPath=" + program_.parent_path().string() +
                                     "\nIcon=ryda-Ryda-Stats-Ryda-v1-0\nTerminal=false\n"
                                     "Categories=X-ryda-Ryda-Stats;\n");
  EXPECT_EQ(Value(ReadHostFile(directory), "Name"), "Ryda Stats");
  const std::string menu =
      ReadHostFile(scratch_ / "config/menus/applications-merged/ryda-Ryda-Stats.menu");
  EXPECT_NE(menu.find("<Directory>ryda-Ryda-Stats.directory</Directory>"), std::string::npos);
  EXPECT_NE(menu.find("<Category>X-ryda-Ryda-Stats</Category>"), std::string::npos);

  // Icon number 0 of the program file: ICON_1, transparent at the corner, a yellow hub at (7, 19).
  const auto png = data_ / "icons/hicolor/32x32/apps/ryda-Ryda-Stats-Ryda-v1-0.png";
  // The pixels are read as 32-bit words, so a fully transparent pixel is 0 and opaque yellow is
  // 0xFFFFFF00.
  cairo_surface_t* icon = cairo_image_surface_create_from_png(png.c_str());
  ASSERT_EQ(cairo_surface_status(icon), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(icon), 32);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(icon));
  // The stride is given in bytes, so it is divided by 4 to index words; the hub at (7, 19) is
  // pixels[19 * stride + 7].
  const int stride = cairo_image_surface_get_stride(icon) / 4;
  EXPECT_EQ(pixels[0], 0u);
  EXPECT_EQ(pixels[19 * stride + 7], 0xFFFFFF00u);
  cairo_surface_destroy(icon);
}

// As in Program Manager, a second AddItem of the same title in the same group is a second item;
// the group stays one.
TEST_F(ShellTest, RepeatingTheCommandKeepsOneGroupAndAddsAnItem) {
  HWND server = Connect();
  EXPECT_EQ(Execute(server, kDefaultCommand), DDE_FACK);
  EXPECT_EQ(Execute(server, kDefaultCommand), DDE_FACK);
  // The second identical AddItem gets a -2 suffix instead of overwriting the first; it sorts first
  // because '-' comes before '.'.
  EXPECT_EQ(FilesBelow(data_ / "applications"),
            (std::vector<std::string>{"ryda-Ryda-Stats-Ryda-v1-0-2.desktop",
                                      "ryda-Ryda-Stats-Ryda-v1-0.desktop"}));
  for (const std::string& file : FilesBelow(data_ / "applications")) {
    EXPECT_EQ(Validate(data_ / "applications" / file), "");
  }
  // Still one menu file: creating an existing group reuses it.
  EXPECT_EQ(FilesBelow(scratch_ / "config").size(), 1u);
  // A different title in the same group adds a third entry but no second directory file.
  EXPECT_EQ(Execute(server, GroupCommand("Ryda Stats", "Other title")), DDE_FACK);
  EXPECT_EQ(FilesBelow(data_ / "applications").size(), 3u);
  EXPECT_EQ(FilesBelow(data_ / "desktop-directories").size(), 1u);
}

// A command that fails takes back what its execute made, so no group is left empty; a group that
// was there before stays.
TEST_F(ShellTest, FailedCommandLeavesNoEmptyGroup) {
  HWND server = Connect();
  const std::string missing = "[CreateGroup(New)][ShowGroup(New,1)][AddItem(C:\\RYDA\\gone.exe)]";
  // The program file does not exist, so the execute answers 0 and the group it created is removed
  // as well, leaving both trees empty.
  EXPECT_EQ(Execute(server, missing), 0);
  EXPECT_EQ(FilesBelow(data_), std::vector<std::string>{});
  EXPECT_EQ(FilesBelow(scratch_ / "config"), std::vector<std::string>{});

  // With the group made by an earlier execute, a failing execute leaves its files as they were:
  // the listing taken before equals the one after.
  EXPECT_EQ(Execute(server, kDefaultCommand), DDE_FACK);
  const auto data = FilesBelow(data_);
  EXPECT_EQ(Execute(server, "[CreateGroup(Ryda Stats)][AddItem(C:\\RYDA\\gone.exe)]"), 0);
  EXPECT_EQ(FilesBelow(data_), data);
  EXPECT_EQ(FilesBelow(scratch_ / "config").size(), 1u);
}

// Every program path the shell takes gives an item that a desktop starts (gio launch, as a menu
// does); one with a "%" cannot be started by any desktop, and the shell refuses it.
TEST_F(ShellTest, EveryItemTakenIsOneTheDesktopStarts) {
  // Directory names with shell, quoting and desktop-entry reserved characters, and one with a byte
  // outside ASCII that AnsiToUtf8 converts for the host path.
  const std::string names[] = {"Plain",      "Two words", "It's",  "Back`tick", "Dollar$HOME",
                               "Semi;colon", "And&",      "Hash#", "Eq=ual",    "Tilde~",
                               "Br[ack]ets", "Br{ace}",   "Bang!", "Open(",     "Caf\xE9"};
  HWND server = Connect();
  const std::string marker = scratch_ / "started";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::filesystem::path program = DriveC(AnsiToUtf8(name) + "/ryda.exe");
    // Each program is a script that writes its physical working directory to the marker, so a
    // launch shows that both Exec and Path were honoured.
    test_support::WriteHostFile(program, "#!/bin/sh\npwd -P >'" + marker + "'\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    // Marker and entries are cleared each round, so the checks see only this name's item and
    // launch.
    std::filesystem::remove(marker);
    std::filesystem::remove_all(data_ / "applications");
    ASSERT_EQ(Execute(server, "[CreateGroup(G)][AddItem(C:\\" + name + "\\ryda.exe,T)]"), DDE_FACK);
    // For every name that is accepted, no character is reported as blocking a launch.
    EXPECT_EQ(ShellUnlaunchableCharacter(("C:\\" + name).c_str()), '\0');
    const auto entries = FilesBelow(data_ / "applications");
    ASSERT_EQ(entries.size(), 1u);
    const auto entry = data_ / "applications" / entries[0];
    EXPECT_EQ(Validate(entry), "");
    // std::system returns gio's exit status, and timeout stops a launch that hangs after 20
    // seconds.
    EXPECT_EQ(std::system(("timeout 20 gio launch '" + entry.string() + "' 2>&1").c_str()), 0);
    // gio launch returns once the program is spawned; the program writes the marker after that.
    for (int waited = 0; waited < 400 && ReadHostFile(marker).empty(); ++waited) {
      // 400 waits of 50 ms give the program up to 20 seconds to write the marker.
      usleep(50000);
    }
    // pwd -P prints the physical directory, hence the comparison with the canonical path.
    EXPECT_EQ(ReadHostFile(marker),
              std::filesystem::canonical(program.parent_path()).string() + "\n");
  }

  // A '%' in the path is reported and the execute answers 0; the rollback removes the new group P,
  // so it leaves no directory file.
  test_support::WriteHostFile(DriveC("100%/ryda.exe"), "");
  EXPECT_EQ(ShellUnlaunchableCharacter("C:\\100%"), '%');
  EXPECT_EQ(Execute(server, "[CreateGroup(P)][AddItem(C:\\100%\\ryda.exe,T)]"), 0);
  EXPECT_FALSE(std::filesystem::exists(data_ / "desktop-directories/ryda-P.directory"));
}

// Names that try to leave the directories, break a key or the shell, or carry letters outside
// ASCII: every file stays a whitelisted name in its directory, passes the validator and keeps
// the text in Name.
TEST_F(ShellTest, HostileNamesStayInsideTheirDirectoriesAndKeepTheirText) {
  struct Case {
    std::string ansi;
    std::string utf8;
  };
  // Each case pairs the ANSI name sent over DDE with the UTF-8 text expected back in Name; only
  // the last case differs between the two.
  const Case cases[] = {
      {"../../x", "../../x"},
      {"/abs", "/abs"},
      {"a/b\\c", "a/b\\c"},
      {"new\nline", "new\nline"},
      {"quo\"te's <b>&amp;", "quo\"te's <b>&amp;"},
      {"$HOME `id` %u ~;|&*", "$HOME `id` %u ~;|&*"},
      {" leading blank", " leading blank"},
      {std::string(31, '\xE9'),
       [] {
         std::string s;
         for (int i = 0; i < 31; ++i)
           s += "\xC3\xA9";
         return s;
       }()},
  };
  HWND server = Connect();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    // Each name serves as both group and item title, so every case yields one group and one item.
    ASSERT_EQ(Execute(server, GroupCommand(c.ansi, c.ansi)), DDE_FACK);
  }
  // Every data file must sit in its expected subdirectory, with a stem of ASCII letters, digits
  // and hyphens only after the prefix, so no name can add a path component.
  const std::regex safe(
      "(applications/ryda-[A-Za-z0-9-]+\\.desktop|"
      "desktop-directories/ryda-[A-Za-z0-9-]+\\.directory|"
      "icons/hicolor/32x32/apps/ryda-[A-Za-z0-9-]+\\.png)");
  std::set<std::string> groupNames;
  std::set<std::string> itemNames;
  for (const std::string& file : FilesBelow(data_)) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(std::regex_match(file, safe));
    if (file.ends_with(".desktop") || file.ends_with(".directory")) {
      // Names are collected per kind; both sets must equal the UTF-8 texts, so only the file names
      // are reduced while Name keeps the whole text, newline included.
      EXPECT_EQ(Validate(data_ / file), "");
      (file.ends_with(".desktop") ? itemNames : groupNames)
          .insert(Value(ReadHostFile(data_ / file), "Name"));
    }
  }
  std::set<std::string> expected;
  for (const Case& c : cases) {
    expected.insert(c.utf8);
  }
  EXPECT_EQ(groupNames, expected);
  EXPECT_EQ(itemNames, expected);
  // One menu file per case shows that no two names were merged into one group.
  EXPECT_EQ(FilesBelow(scratch_ / "config").size(), std::size(cases));
  // Nothing was written beside the XDG directories and the prefix.
  std::set<std::string> top;
  // Only config, data and prefix exist in the scratch directory, so nothing was written beside
  // them.
  for (const auto& entry : std::filesystem::directory_iterator(scratch_.path())) {
    top.insert(entry.path().filename().string());
  }
  EXPECT_EQ(top, (std::set<std::string>{"config", "data", "prefix"}));
}

TEST_F(ShellTest, NamesWithTheSameSafeStemGetSuffixes) {
  HWND server = Connect();
  // 'a/b', 'a b' and 'a?b' reduce to the same stem, so the second and third distinct names get -2
  // and -3, and the repeated 'a b' reuses its group.
  for (const char* name : {"a/b", "a b", "a?b", "a b"}) {
    ASSERT_EQ(Execute(server, GroupCommand(name, "T")), DDE_FACK) << name;
  }
  EXPECT_EQ(FilesBelow(data_ / "desktop-directories"),
            (std::vector<std::string>{"ryda-a-b-2.directory", "ryda-a-b-3.directory",
                                      "ryda-a-b.directory"}));
  // The -2 file belongs to 'a b', the second distinct name.
  EXPECT_EQ(Value(ReadHostFile(data_ / "desktop-directories/ryda-a-b-2.directory"), "Name"), "a b");
  // "a b" got its item twice, as Program Manager adds one per AddItem.
  EXPECT_EQ(FilesBelow(data_ / "applications").size(), 4u);
}

TEST_F(ShellTest, CommandsThatCannotBeCarriedOutAreRefused) {
  HWND server = Connect();
  // Each is answered with 0: empty or unbracketed text, an unclosed bracket, AddItem before any
  // CreateGroup, ShowGroup of an unknown group, a missing program file, a path on drive Q and an
  // unknown command.
  const std::string cases[] = {
      "",
      "CreateGroup(G)",
      "[CreateGroup(G)",
      "[AddItem(C:\\RYDA\\ryda.exe,T)]",
      "[ShowGroup(Nowhere,1)]",
      "[CreateGroup(G)][AddItem(C:\\RYDA\\missing.exe,T)]",
      "[CreateGroup(G)][AddItem(Q:\\ryda.exe,T)]",
      "[FormatDisk(C:)]",
  };
  for (const std::string& command : cases) {
    EXPECT_EQ(Execute(server, command), 0) << command;
  }
  // A menu directory that cannot be written.
  std::filesystem::remove_all(data_ / "applications");
  // A regular file where the applications directory belongs makes the entry unwritable, so the
  // execute answers 0.
  std::ofstream(data_ / "applications") << "not a directory";
  EXPECT_EQ(Execute(server, kDefaultCommand), 0);
}

TEST_F(ShellTest, OnlyProgmanIsAnsweredAndEveryServerAnswers) {
  // Two running servers both answer; application and topic must both be progman, matched without
  // regard to case.
  HWND first = ShellStartProgman();
  HWND second = ShellStartProgman();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(Initiate("other", "progman").empty());
  EXPECT_TRUE(Initiate("progman", "other").empty());
  const auto answers = Initiate("PROGMAN", "Progman");
  EXPECT_EQ(std::set<HWND>(answers.begin(), answers.end()), (std::set<HWND>{first, second}));
  // The atom is no longer found after the exchanges, because each side deletes the atoms it
  // received or added.
  EXPECT_EQ(GlobalFindAtom("progman"), 0);
  // Once the servers are stopped, an initiate gets no answer.
  ShellStopProgman();
  EXPECT_TRUE(Initiate().empty());
}

TEST_F(ShellTest, TerminateIsAnsweredOnceAndEndsTheConversation) {
  HWND server = Connect();
  // The client posts the terminate as sender, and the server answers it with a terminate of its
  // own.
  PostMessage(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client_), 0);
  UserDispatchPending();
  EXPECT_EQ(Log().terminates, std::vector<HWND>{server});
  // A second terminate after the end gets no reply, and a later execute is answered with 0.
  PostMessage(server, WM_DDE_TERMINATE, reinterpret_cast<WPARAM>(client_), 0);
  UserDispatchPending();
  EXPECT_EQ(Log().terminates.size(), 1u);
  EXPECT_EQ(Execute(server, kDefaultCommand), 0) << "no conversation, no command";
}

TEST_F(ShellTest, NoServerWhereTheMenuCannotBeWritten) {
  // A plain file at the XDG config root leaves no place for menu files, so no server is started
  // and nothing answers.
  std::ofstream(scratch_ / "config") << "a file where the directory should be";
  EXPECT_EQ(ShellStartProgman(), nullptr);
  EXPECT_TRUE(Initiate().empty());
}

TEST_F(ShellTest, ExecQuotesAProgramPathWithReservedCharacters) {
  // (A "%" is refused: no desktop can start a program through it.)
  const std::filesystem::path prefix = scratch_ / "pre fix $HOME `id` \"q\" back\\slash";
  // The prefix holds a blank, dollar, backquote, double quote and backslash; after DosResetDrives,
  // drive C resolves to prefix/drive_c, where the program file is copied.
  test_support::ScopedEnv prefixEnv("RYDA_PREFIX", prefix.c_str());
  DosResetDrives();
  std::filesystem::create_directories(prefix / "drive_c/RYDA");
  std::filesystem::copy_file(program_, prefix / "drive_c/RYDA/ryda.exe");
  HWND server = Connect();
  EXPECT_EQ(Execute(server, kDefaultCommand), DDE_FACK);
  const auto entry = data_ / "applications/ryda-Ryda-Stats-Ryda-v1-0.desktop";
  EXPECT_EQ(Validate(entry), "");
  const std::string text = ReadHostFile(entry);
  // ExecProgram undoes the quoting, so equality shows every reserved character was escaped inside
  // the single quoted argument, while Path carries the raw directory.
  EXPECT_EQ(ExecProgram(Value(text, "Exec")), (prefix / "drive_c/RYDA/ryda.exe").string());
  EXPECT_EQ(Value(text, "Path"), (prefix / "drive_c/RYDA").string());
}

// The dde channel shows the conversation and each command with its outcome. A command the server
// does not implement is a fixme line once in a run, with no channel on.
TEST_F(ShellTest, TheDdeChannelShowsTheConversationAndAnUnknownCommandIsOneFixme) {
  HWND server = nullptr;
  // Only the dde channel is on: six trace lines, for the start of the conversation, the execute
  // with its full text, one per command with its argument count, and the acknowledgement.
  const std::string on = test_support::TracedStderr("dde", [&] {
    server = Connect();
    EXPECT_EQ(Execute(server, kDefaultCommand), DDE_FACK);
  });
  const std::vector<std::string> lines = test_support::LinesStartingWith(on, "trace:");
  ASSERT_EQ(lines.size(), 6u) << on;
  EXPECT_THAT(lines[0], ::testing::MatchesRegex("trace:dde: progman: conversation with .* begins"));
  EXPECT_THAT(lines[1], ::testing::StartsWith("trace:dde: progman: execute from "));
  EXPECT_THAT(lines[1], ::testing::EndsWith(kDefaultCommand));
  EXPECT_EQ(lines[2], "trace:dde: progman: [CreateGroup] with 1 arguments: done");
  EXPECT_EQ(lines[3], "trace:dde: progman: [ShowGroup] with 2 arguments: done");
  EXPECT_EQ(lines[4], "trace:dde: progman: [AddItem] with 4 arguments: done");
  EXPECT_THAT(lines[5], ::testing::StartsWith("trace:dde: progman: positive acknowledgement to "));

  TraceForgetFixmesForTesting();
  const std::string off = test_support::TracedStderr("file,message,help", [&] {
    EXPECT_EQ(Execute(server, "[FormatDisk(C:)]"), 0);
    EXPECT_EQ(Execute(server, "[Reload()]"), 0);
  });
  EXPECT_EQ(test_support::LinesStartingWith(off, "trace:dde:").size(), 0u) << off;
  EXPECT_EQ(test_support::LinesStartingWith(off, "fixme:"),
            std::vector<std::string>{"fixme:progman: the command [FormatDisk] is not implemented"})
      << off;
}

}  // namespace
}  // namespace shell_test
