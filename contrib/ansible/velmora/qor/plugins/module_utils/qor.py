# -*- coding: utf-8 -*-
# Runs Velmora's qor tool for the modules of this collection: finds the
# program, hands it the key's settings file and reads its JSON answer.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

import json


def qor_argument_spec():
    """The options of doc fragment velmora.qor.qor, which run_qor reads."""
    return dict(
        qor=dict(type="str", default="qor"),
        settings=dict(type="path"),
    )


def run_qor(module, verb, arguments, data=None):
    """Runs C(qor VERB ARGUMENTS...) with the module's O(qor) and O(settings)
    and returns its JSON answer; fails the module when qor fails or answers
    anything else. `data`, when given, goes to its standard input."""
    program = module.params["qor"]
    # A bare name is looked up on the PATH; anything with a separator is a path.
    if "/" not in program and "\\" not in program:
        program = module.get_bin_path(program, required=True)
    command = [program, verb] + list(arguments)
    if module.params["settings"]:
        command.extend(["--settings", module.params["settings"]])
    rc, out, err = module.run_command(command, data=data)
    if rc != 0:
        module.fail_json(msg=err.strip() or "qor %s terminó con el código %d" % (verb, rc), rc=rc)
    try:
        return json.loads(out)
    except ValueError:
        module.fail_json(msg="qor %s no devolvió JSON: %s" % (verb, out.strip()), rc=rc)
