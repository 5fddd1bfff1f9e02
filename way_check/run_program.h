#pragma once

// The whole run with its failure handling, as main makes it; returns the
// exit status. A test can call it in a process of its own.
int run_program();
