#!/usr/bin/python
# -*- coding: utf-8 -*-
# Changes a QOR working directory through Velmora's qor tool.

from __future__ import absolute_import, division, print_function

__metaclass__ = type

DOCUMENTATION = r"""
---
module: qor_config
short_description: Change a QOR working directory as Velmora's window would
description:
  - Sets account fields, the MailQOR user and the server, address and port of
    connections in a QOR working directory (C(Qorconf.cfg), C(Qorconex.cfg),
    C(config.ini)) by running C(qor set) of Velmora.
  - The rules of Velmora's window hold; a value that breaks one fails the task
    with Velmora's message and nothing is written.
  - Writes only when something changes; before writing, the three files are
    kept as a backup (see C(qor backups)). A second run with the same options
    changes nothing and makes no backup.
  - Passwords are handed to C(qor) on its standard input, never on its command
    line, and are never logged.
version_added: "1.0.0"
author:
  - Velmora
options:
  path:
    description: The working directory of the QOR system.
    type: path
    required: true
  mail_user:
    description: The user with which the QOR system connects (its mail account).
    type: str
  mail_password:
    description: The password of that user.
    type: str
  ras_user:
    description: The user of the RAS dial-up account. Goes with O(ras_password).
    type: str
  ras_password:
    description: The password of the RAS dial-up account.
    type: str
  mailqor_user:
    description: The MailQOR user of C(config.ini).
    type: str
  connections:
    description:
      - Connections to change, each found by O(connections[].name), else by
        O(connections[].number). Connections not listed are left alone.
    type: list
    elements: dict
    suboptions:
      name:
        description: The connection's name, as the window's column "Conexión" shows it.
        type: str
      number:
        description: The connection's number (its row, from 1).
        type: int
      server:
        description: The new server.
        type: str
      address:
        description: The new IP address.
        type: str
      port:
        description: The new port.
        type: int
  allow_user_mismatch:
    description:
      - Save even when the mail user and the MailQOR user differ, as the
        operator may after the window asks.
    type: bool
    default: false
  if_state:
    description:
      - The RV(velmora.qor.qor_info#module:state) read before. When the files
        changed since, the task fails and nothing is written.
    type: str
extends_documentation_fragment:
  - velmora.qor.qor
notes:
  - Supports check mode (nothing is written) and diff mode (each changed field,
    passwords as changed only).
attributes:
  check_mode:
    support: full
  diff_mode:
    support: full
seealso:
  - module: velmora.qor.qor_info
"""

EXAMPLES = r"""
- name: Change the head office's server address
  velmora.qor.qor_config:
    path: /srv/qor
    connections:
      - name: Casa Matriz
        server: ftp.nueva-casa-matriz.example
        address: 10.20.1.20

- name: Set a new mail password, refused if anything changed since it was read
  velmora.qor.qor_config:
    path: /srv/qor
    mail_password: "{{ vault_qor_mail_password }}"
    if_state: "{{ before.state }}"
"""

RETURN = r"""
changed:
  description: Whether a file was written (or, in check mode, would be).
  returned: always
  type: bool
diff:
  description:
    - "The changed fields before and after, one line each of the form
      C(key: value) (passwords as C((oculta)) and C((cambiada))), as diff
      mode shows them."
  returned: always
  type: dict
  sample: {"before": "connection.1.server: ftp.example\n", "after": "connection.1.server: ftp2.example\n"}
changes:
  description: The changed fields by key, each with its value before and after.
  returned: always
  type: dict
  sample: {"connection.1.server": {"before": "ftp.example", "after": "ftp2.example"}}
backup:
  description: The backup entry made before writing (see C(qor backups)), or null.
  returned: always
  type: str
state:
  description: The state of the three files afterwards, for O(if_state) of a later task.
  returned: always
  type: str
"""

import json

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.velmora.qor.plugins.module_utils.qor import qor_argument_spec, run_qor


def document(params):
    doc = {}
    for account in ("mail", "ras"):
        fields = {}
        for field in ("user", "password"):
            value = params.get(account + "_" + field)
            if value is not None:
                fields[field] = value
        if fields:
            doc[account] = fields
    if params.get("mailqor_user") is not None:
        doc["mailqor_user"] = params["mailqor_user"]
    connections = []
    for given in params.get("connections") or []:
        connection = {}
        for key in ("name", "number", "server", "address", "port"):
            if given.get(key) is not None:
                connection[key] = given[key]
        connections.append(connection)
    if connections:
        doc["connections"] = connections
    return doc


def diff_text(changes, side):
    return "".join("%s: %s\n" % (key, values[side]) for key, values in changes.items())


def main():
    module = AnsibleModule(
        argument_spec=dict(
            path=dict(type="path", required=True),
            mail_user=dict(type="str"),
            mail_password=dict(type="str", no_log=True),
            ras_user=dict(type="str"),
            ras_password=dict(type="str", no_log=True),
            mailqor_user=dict(type="str"),
            connections=dict(
                type="list",
                elements="dict",
                options=dict(
                    name=dict(type="str"),
                    number=dict(type="int"),
                    server=dict(type="str"),
                    address=dict(type="str"),
                    port=dict(type="int"),
                ),
                required_one_of=[["name", "number"]],
            ),
            allow_user_mismatch=dict(type="bool", default=False),
            if_state=dict(type="str"),
            **qor_argument_spec()
        ),
        supports_check_mode=True,
    )
    params = module.params
    arguments = [params["path"], "--json", "-", "--json-output"]
    if module.check_mode:
        arguments.append("--check")
    if params["allow_user_mismatch"]:
        arguments.append("--allow-user-mismatch")
    if params["if_state"]:
        arguments.extend(["--if-state", params["if_state"]])

    result = run_qor(module, "set", arguments, data=json.dumps(document(params)))
    changes = result.get("diff") or {}
    module.exit_json(
        changed=bool(result.get("changed")),
        diff=dict(before=diff_text(changes, "before"), after=diff_text(changes, "after")),
        changes=changes,
        backup=result.get("backup"),
        state=result.get("state"),
    )


if __name__ == "__main__":
    main()
