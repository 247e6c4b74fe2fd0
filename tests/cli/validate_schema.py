#!/usr/bin/env python3
"""Checks project files against the .kelvara JSON Schema: validate_schema.py SCHEMA FILE...
Prints one line per fault and exits 1 when any file breaks the schema."""
import json
import sys

import jsonschema

schema = json.load(open(sys.argv[1], encoding="utf-8"))
jsonschema.Draft202012Validator.check_schema(schema)
validator = jsonschema.Draft202012Validator(schema)
faults = 0
for name in sys.argv[2:]:
    for error in validator.iter_errors(json.load(open(name, encoding="utf-8"))):
        print(f"{name}: {'/'.join(map(str, error.absolute_path))}: {error.message}")
        faults += 1
sys.exit(1 if faults else 0)
