#!/usr/bin/env python3
"""Sends the score mail for real: the game's mail library hands it to msmtp, which delivers it over SMTP to a
server on 127.0.0.1; the mail that arrived must carry the recipient, subject and the body byte for byte."""
import email
import email.policy
import os
import socket
import subprocess
import sys
import tempfile

from aiosmtpd.controller import Controller


class Inbox:
    def __init__(self):
        self.mails = []

    async def handle_DATA(self, server, session, envelope):
        self.mails.append((envelope.mail_from, list(envelope.rcpt_tos), envelope.original_content))
        return "250 OK"


def main():
    test_program, msmtp = sys.argv[1], sys.argv[2]
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        port = probe.getsockname()[1]
    inbox = Inbox()
    controller = Controller(inbox, hostname="127.0.0.1", port=port)
    controller.start()
    try:
        with tempfile.TemporaryDirectory() as work:
            config = os.path.join(work, "msmtprc")
            with open(config, "w") as out:
                out.write("account default\nhost 127.0.0.1\nport %d\nfrom game@localhost.test\n"
                          "auth off\ntls off\n" % port)
            os.chmod(config, 0o600)
            sendmail = os.path.join(work, "sendmail")
            with open(sendmail, "w") as out:
                out.write('#!/bin/sh\nexec "%s" -C "%s" "$@"\n' % (msmtp, config))
            os.chmod(sendmail, 0o700)
            expected_path = os.path.join(work, "expected-body")
            env = dict(os.environ, EGGCATCH_SENDMAIL=sendmail, EGGCATCH_SCORE_MAIL_TO="player@localhost.test",
                       EGGCATCH_MAIL_TEST_BODY=expected_path)
            run = subprocess.run([test_program, "--gtest_filter=ScoreMailDelivery.*"], env=env, cwd=work,
                                 capture_output=True, text=True, timeout=60)
            print(run.stdout[-2000:])
            if run.returncode != 0:
                print(run.stderr[-2000:])
                return 1
            with open(expected_path, "rb") as f:
                expected = f.read()
    finally:
        controller.stop()

    if len(inbox.mails) != 1:
        print("expected one mail, got %d" % len(inbox.mails))
        return 1
    mail_from, rcpt_tos, content = inbox.mails[0]
    message = email.message_from_bytes(content, policy=email.policy.default)
    # Mail carries text lines with CRLF ends and the submission adds one after the body's final "#".
    body = message.get_payload(decode=True).replace(b"\r\n", b"\n")
    if body.endswith(b"\n"):
        body = body[:-1]
    checks = [
        ("envelope recipient", rcpt_tos, ["player@localhost.test"]),
        ("To", str(message["To"]), "player@localhost.test"),
        ("Subject", str(message["Subject"]), "Eggcatch_HighScore"),
        ("charset", message.get_content_charset(), "windows-1250"),
        ("body", body, expected),
    ]
    failed = False
    for name, got, want in checks:
        if got != want:
            print("%s: got %r, expected %r" % (name, got, want))
            failed = True
    if not expected.startswith(b"TAZ01XYZ\n") or expected.count(b"\n") != 37:
        print("the expected body is not a score mail: %r" % expected[:40])
        failed = True
    print("mail from %s delivered to %s, %d body bytes" % (mail_from, rcpt_tos, len(expected)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
