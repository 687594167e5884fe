#include "game/startup.h"

int main(int argc, char** argv) { game::run_tolvane(std::vector<std::string>(argv + 1, argv + argc)); }
