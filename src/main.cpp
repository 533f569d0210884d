/*
 * Starts the program by handing control to velmo::run.
 */
#include "run.h"

int main() { velmo::run(); }
