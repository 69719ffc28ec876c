/*
 * Hands control to RydaMain and returns its result as the exit code.
 */
#include "app/ryda_main.h"

int main() {
  return RydaMain();
}
