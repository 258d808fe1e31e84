#!/usr/bin/python
# -*- coding: utf-8 -*-
# Reads a QOR working directory through Velmora's qor tool.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: qor_info
short_description: Read a QOR working directory as Velmora's window shows it
description:
  - Runs C(qor show --json) of Velmora and returns what the window would show
    after loading the working directory, without writing anything there.
  - Passwords are never returned; only whether each is set.
version_added: "1.0.0"
author:
  - Velmora
options:
  path:
    description: The working directory of the QOR system.
    type: path
    required: true
extends_documentation_fragment:
  - velmora.qor.qor
attributes:
  check_mode:
    support: full
seealso:
  - module: velmora.qor.qor_config
"""

EXAMPLES = r"""
- name: Read the working directory
  velmora.qor.qor_info:
    path: /srv/qor
  register: qor

- name: Report the head office's server
  ansible.builtin.debug:
    msg: "{{ (qor.connections | selectattr('name', 'equalto', 'Casa Matriz') | first).server }}"
"""

RETURN = r"""
format:
  description: The format of this data, 1.
  returned: always
  type: int
directory:
  description: The working directory as given.
  returned: always
  type: str
mail:
  description: The mail account, C(user) and C(password_set).
  returned: always
  type: dict
ras:
  description: The RAS dial-up account, C(user) and C(password_set).
  returned: always
  type: dict
mailqor_user:
  description: The MailQOR user of C(config.ini).
  returned: always
  type: str
users_differ:
  description: Whether the mail user and the MailQOR user differ, as the window warns.
  returned: always
  type: bool
connections:
  description: The connections in order, each with C(number), C(type), C(name), C(server), C(address) and C(port).
  returned: always
  type: list
  elements: dict
state:
  description: A digest of the three files as read, for O(velmora.qor.qor_config#module:if_state).
  returned: always
  type: str
"""

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.velmora.qor.plugins.module_utils.qor import qor_argument_spec, run_qor


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True),
            **qor_argument_spec()
        ),
        supports_check_mode=True,
    )
    shown = run_qor(module, "show", [module.params["path"], "--json"])
    shown.pop("changed", None)
    module.exit_json(changed=False, **shown)


if __name__ == "__main__":
    main()
