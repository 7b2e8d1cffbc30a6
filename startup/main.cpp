/*
 * Turns the arguments into a run of Program: a bad argument exits with 2, while help and version
 * print and exit with 0 before a Program is made.
 */
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "startup/CommandLine.h"
#include "startup/Program.h"

int main(int argc, char** argv) {
    startup::CommandLine commandLine;
    try {
        // Skips argv[0], the program's own name.
        commandLine = startup::CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        std::cerr << "vellomar: " << error.what() << "\n";
        return 2;
    }
    if (commandLine.help) {
        std::cout << startup::CommandLine::Usage();
        return 0;
    }
    if (commandLine.version) {
        std::cout << "vellomar " << VELLOMAR_VERSION << "\n";
        return 0;
    }
    return startup::Program(commandLine).Run();
}
