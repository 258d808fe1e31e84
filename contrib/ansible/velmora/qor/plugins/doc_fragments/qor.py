# -*- coding: utf-8 -*-
# The options with which every module of this collection finds and runs
# Velmora's qor tool (see module_utils/qor.py).

from __future__ import absolute_import, division, print_function

__metaclass__ = type


class ModuleDocFragment(object):
    DOCUMENTATION = r"""
options:
  qor:
    description: The qor program, a path or a name on the PATH.
    type: str
    default: qor
  settings:
    description: A Velmora settings file (velmora.ini) other than the user's, holding the key.
    type: path
"""
