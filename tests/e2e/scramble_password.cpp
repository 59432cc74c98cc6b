// Prints the stored form of a password, so that a script can put a known
// password into control.ini the way the change-password dialog would.
//
//   e2e_scramble_password TEXT
#include <cstdio>
#include <cstring>

#include "password/password.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::strlen(argv[1]) > 20) {
        std::fputs("usage: e2e_scramble_password TEXT (at most 20 characters)\n", stderr);
        return 2;
    }
    char text[21] = {};
    std::strcpy(text, argv[1]);
    ScramblePassword(text);
    std::fputs(text, stdout);
    return 0;
}
