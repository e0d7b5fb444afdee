#!/usr/bin/env python3
"""Checks electronic invoices against the TEIF schema (XSD 1.1) with Debian's python3-xmlschema.
Usage: validate_teif.py SCHEMA.xsd FILE.xml...  Prints each file's first errors; exit 1 when any."""
import sys

import xmlschema

schema = xmlschema.XMLSchema11(sys.argv[1])
invalid = 0
for path in sys.argv[2:]:
    errors = list(schema.iter_errors(path))
    for error in errors[:10]:
        print(f"{path}: {error.reason} (at {error.path})")
    invalid += bool(errors)
sys.exit(1 if invalid else 0)
