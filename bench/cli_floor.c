/* The least a command-line calculator does: a C program that reads one number text with
   strtold and prints it with printf. The floor against which ir2153-calc's start is judged. */
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
  const long double value = strtold(argc > 1 ? argv[1] : "16600", NULL);
  printf("%.1Lf\n", value);
  return 0;
}
