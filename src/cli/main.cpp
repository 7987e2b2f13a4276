#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
  CLI::App app{"volmerix-cli: back-tester of forex trading systems without windows"};
  app.set_version_flag("--version", "volmerix-cli 0.1.0");
  CLI11_PARSE(app, argc, argv);
  return 0;
}
