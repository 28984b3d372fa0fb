<?php
// The PHP API, for editors and static analysers. Nothing is generated from this file.

/**
 * Opens a span: from now on it records every call. A span keeps the flags of its first enable until
 * the next reset, and adds to its figures when it is enabled again.
 */
function kestrune_enable(string $spanName, int $flags = KESTRUNE_FLAG_ALL): void {}

/** Closes a span. Its calls that are still open are recorded when they end. */
function kestrune_disable(string $spanName): void {}

/** The payload of everything since the last reset, or "" if it can't be made. Resets nothing. */
function kestrune_get_data(): string {}

function kestrune_version(): string {}

/** The version of the payload's format. */
function kestrune_wire_version(): int {}

/** The union of the flags of all spans since the last reset. */
function kestrune_get_flags(): int {}

/** Drops all spans, events and attributes, as the start and the end of every request do. */
function kestrune_reset(): void {}

/** Adds a pair to the payload. Ignored until a span has been enabled. */
function kestrune_set_attribute(string $key, string $value): void {}

/** Every flag but the precise clock. */
const KESTRUNE_FLAG_ALL = 0;
const KESTRUNE_FLAG_PRECISE_CLOCK = 1 << 0;
const KESTRUNE_FLAG_WALL_TIME = 1 << 1;
const KESTRUNE_FLAG_CPU_TIME = 1 << 2;
const KESTRUNE_FLAG_MEMORY = 1 << 3;
const KESTRUNE_FLAG_ARGUMENTS = 1 << 4;
const KESTRUNE_FLAG_EXCEPTIONS = 1 << 5;
const KESTRUNE_FLAG_FILE_COMPILATION = 1 << 6;
const KESTRUNE_FLAG_FILE_DEFINITIONS = 1 << 7;
const KESTRUNE_FLAG_SESSIONS = 1 << 8;
const KESTRUNE_FLAG_SERIALIZATION = 1 << 9;
const KESTRUNE_FLAG_REGEX = 1 << 10;
const KESTRUNE_FLAG_PDO = 1 << 11;
const KESTRUNE_FLAG_MONGODB = 1 << 12;
const KESTRUNE_FLAG_ELASTICSEARCH = 1 << 13;
const KESTRUNE_FLAG_CACHES = 1 << 14;
const KESTRUNE_FLAG_HTTP = 1 << 15;
const KESTRUNE_FLAG_MAIL = 1 << 16;
const KESTRUNE_FLAG_FILE_OPERATIONS = 1 << 17;
const KESTRUNE_FLAG_PROC = 1 << 18;
const KESTRUNE_FLAG_PROCESS_LIST = 1 << 19;
const KESTRUNE_FLAG_ERRORS = 1 << 20;
const KESTRUNE_FLAG_MAGIC_METHODS = 1 << 21;
const KESTRUNE_FLAG_OPCACHE = 1 << 22;
