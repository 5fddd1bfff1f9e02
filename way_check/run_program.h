#pragma once

// The whole run with its failure handling, as main makes it; returns the
// exit status. It installs a new handler that, once memory has run out,
// reports it and ends the process with status 1, so a test calls it in a
// process of its own.
int run_program();
