#pragma once

#include <string_view>

// The whole standard output of a normal run.
constexpr std::string_view nine_lines =
    "is_way (\"\") = True\n"
    "is_way (\"x\") = False\n"
    "is_way (\"nx\") = False\n"
    "is_way (\"n1\") = True\n"
    "is_way (\"N23\") = True\n"
    "is_way (\"s34x\") = False\n"
    "is_way (\"S34e45\") = True\n"
    "is_way (\"S34e45wz4\") = False\n"
    "is_way (\"S34e45w98\") = True\n";
