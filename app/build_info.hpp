/*
 * Declares the accessor for the version text compiled into the program.
 */
#pragma once

const char* glaceyVersion();
