/*
 * Hands the command line to RunProgram and returns its exit code.
 */
#include "main/ProgramStart.h"

int main(int argc, char** argv) {
    return velcon::RunProgram(argc, argv);
}
