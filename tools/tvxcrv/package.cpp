// tvxcrv.exe: the redemption-value update package. Started in the program directory (its working
// directory), it writes the six series tables and the range file there, replacing the old ones.
// It takes no arguments and needs no other file, so it can be downloaded and run on its own.
#include "tools/tvxcrv/TableWriter.h"

#include <exception>
#include <filesystem>
#include <iostream>

int main()
{
    try {
        tv::crvgen::WriteTables(std::filesystem::current_path(), tv::crvgen::DefaultRange);
    } catch (const std::exception& error) {
        std::cerr << "tvxcrv.exe: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
