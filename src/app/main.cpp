/*
 * Parses the arguments after the program name, then either prints the parser's message (help to
 * stdout, errors to stderr) or runs the game and returns its exit code.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/launch_options.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  zv::app::ParseResult parsed = zv::app::ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
    return parsed.exitCode;
  }
  zv::app::GameApp app(*parsed.options);
  return app.Run();
}
