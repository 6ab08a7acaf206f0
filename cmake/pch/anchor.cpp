// The one source of the targets that build the shared precompiled headers; it holds no code.
