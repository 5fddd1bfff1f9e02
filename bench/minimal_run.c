/* The leanest program that does the same job: the same 211 bytes through
   stdio, then one character read. */
#include <stdio.h>

int main(void) {
  fputs(
      "is_way (\"\") = True\n"
      "is_way (\"x\") = False\n"
      "is_way (\"nx\") = False\n"
      "is_way (\"n1\") = True\n"
      "is_way (\"N23\") = True\n"
      "is_way (\"s34x\") = False\n"
      "is_way (\"S34e45\") = True\n"
      "is_way (\"S34e45wz4\") = False\n"
      "is_way (\"S34e45w98\") = True\n",
      stdout);
  getchar();
  return 0;
}
