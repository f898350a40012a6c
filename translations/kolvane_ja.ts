<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP">
<context>
    <name>CommandLine</name>
    <message>
        <location filename="../ui/command_line.cpp" line="+20"/>
        <source>Start with HOST[:PORT] in the router address field instead of 192.168.0.1. The passwords are typed in the window only.</source>
        <translation>ルータのアドレス欄の初期値を192.168.0.1から
HOST[:PORT]に変える。
パスワードはウィンドウでのみ入力する。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Connects and disconnects the providers of an RTA50i ISDN router through its telnet console.</source>
        <translation>RTA50i ISDNルータのプロバイダを、telnetコンソールから接続・切断する。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kolvane takes no arguments, only options: &apos;%1&apos;. A router address goes after --address.</source>
        <translation>Kolvaneはオプション以外の引数を受け付けません: &apos;%1&apos;。ルータのアドレスは --address で指定してください。</translation>
    </message>
    <message>
        <location filename="../ui/kolvane.cpp" line="+66"/>
        <source>Try &apos;kolvane --help&apos;.</source>
        <translation>詳しくは &apos;kolvane --help&apos; を実行してください。</translation>
    </message>
</context>
<context>
    <name>ConsoleTranscript</name>
    <message>
        <location filename="../net/console_transcript.cpp" line="+35"/>
        <location line="+17"/>
        <source>(password)</source>
        <translation>(パスワード)</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>(Enter)</source>
        <translation>(Enterキー)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>(Space)</source>
        <translation>(スペースキー)</translation>
    </message>
    <message>
        <location line="+30"/>
        <source>=== Closed by the router ===</source>
        <translation>=== ルータが接続を閉じました ===</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>=== Closed by Kolvane ===</source>
        <translation>=== Kolvaneが接続を閉じました ===</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>=== Error: %1 ===</source>
        <translation>=== エラー: %1 ===</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>(earlier lines dropped to keep the record small)</source>
        <translation>(記録の上限を超えたため、これより前の行は省略しました)</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <location filename="../ui/command_line.cpp" line="-20"/>
        <source>Displays help on commandline options.</source>
        <translation>コマンドラインオプションのヘルプを表示する。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Displays help including Qt specific options.</source>
        <translation>Qt固有のオプションを含むヘルプを表示する。</translation>
    </message>
</context>
<context>
    <name>SessionConsole</name>
    <message>
        <location filename="../session/console_dialogue.cpp" line="+95"/>
        <source>Send Login Password</source>
        <translation>ログインパスワード送信中</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Usr Login</source>
        <translation>ユーザログイン済み</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Send Admin command</source>
        <translation>管理者モードへ移行中</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Send Admin Password</source>
        <translation>管理者パスワード送信中</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Admin Login</source>
        <translation>管理者ログイン済み</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Quit</source>
        <translation>ログアウト中</translation>
    </message>
    <message>
        <location line="+14"/>
        <location line="+35"/>
        <location line="+154"/>
        <location line="+20"/>
        <location line="+23"/>
        <source>No Login</source>
        <translation>待機中</translation>
    </message>
    <message>
        <location line="-185"/>
        <source>Get Config</source>
        <translation>設定取得中</translation>
    </message>
    <message>
        <location line="+5"/>
        <location filename="../session/listing_reader.cpp" line="+131"/>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Connect to RTA50i</source>
        <translation>RTA50iに接続中</translation>
    </message>
</context>
<context>
    <name>SessionOutcome</name>
    <message>
        <location filename="../net/outcome_text.cpp" line="+18"/>
        <source>Cannot get Provider List</source>
        <translation>プロバイダ一覧を取得できませんでした。設定にプロバイダが見つかりません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RTA50i refused the user password</source>
        <translation>RTA50iがユーザパスワードを受け付けませんでした。パスワードを確認してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RTA50i refused the administrator password</source>
        <translation>RTA50iが管理者パスワードを受け付けませんでした。パスワードを確認してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RTA50i closed the connection before the provider list was read</source>
        <translation>プロバイダ一覧を読み終える前に、RTA50iが接続を閉じました。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>RTA50i closed the connection before the provider was disconnected</source>
        <translation>切断コマンドを送る前に、RTA50iが接続を閉じました。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>RTA50i closed the connection before the provider was connected</source>
        <translation>接続コマンドを送る前に、RTA50iが接続を閉じました。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Cannot connect RTA50i</source>
        <translation>RTA50iと通信できませんでした。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../ui/main.ui"/>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location/>
        <source>Address</source>
        <translation>アドレス</translation>
    </message>
    <message>
        <location/>
        <source>IP Address</source>
        <translation>IPアドレス</translation>
    </message>
    <message>
        <location/>
        <source>User</source>
        <translation>ユーザ</translation>
    </message>
    <message>
        <location/>
        <source>Administrator</source>
        <translation>管理者</translation>
    </message>
    <message>
        <location/>
        <source>Password</source>
        <translation>パスワード</translation>
    </message>
    <message>
        <location/>
        <source>User Password</source>
        <translation>ユーザパスワード</translation>
    </message>
    <message>
        <location/>
        <source>Admin Password</source>
        <translation>管理者パスワード</translation>
    </message>
    <message>
        <location/>
        <source>Get Provider List</source>
        <translation>プロバイダ一覧の取得</translation>
    </message>
    <message>
        <location/>
        <source>Same as user</source>
        <translation>ユーザと同じ</translation>
    </message>
    <message>
        <location/>
        <source>Select Provider</source>
        <translation>プロバイダ選択</translation>
    </message>
    <message>
        <location/>
        <source>Provider Name</source>
        <translation>プロバイダ名</translation>
    </message>
    <message>
        <location/>
        <source>Connect</source>
        <translation>接続</translation>
    </message>
    <message>
        <location/>
        <source>Disconnect</source>
        <translation>切断</translation>
    </message>
    <message>
        <location/>
        <source>Auto DisConnect OFF</source>
        <translation>自動切断しない</translation>
    </message>
    <message>
        <location/>
        <source>Change Default route</source>
        <translation>デフォルトルートを変更</translation>
    </message>
    <message>
        <location/>
        <source>Default Route</source>
        <translation>デフォルトルート</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <location filename="../ui/aboutmain.ui"/>
        <source>About</source>
        <translation>バージョン情報</translation>
    </message>
    <message>
        <location/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location/>
        <source>Copyright (C) Kolvane developers.</source>
        <translation>Copyright (C) Kolvane開発者</translation>
    </message>
    <message>
        <location/>
        <source>All rights reserved.</source>
        <translation>All rights reserved.</translation>
    </message>
    <message>
        <location/>
        <source>Ver.</source>
        <translation>Ver.</translation>
    </message>
</context>
<context>
    <name>kolvane::ClientSocket</name>
    <message>
        <location filename="../net/client_socket.cpp" line="+29"/>
        <source>Connection refused</source>
        <translation>接続を拒否されました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Connection timed out</source>
        <translation>接続がタイムアウトしました</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network unreachable</source>
        <translation>ネットワークに到達できません</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Host unreachable</source>
        <translation>ホストに到達できません</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Permission denied</source>
        <translation>接続が許可されていません</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cannot change the address while the socket is active (in use: %1, new: %2)</source>
        <translation>接続中はアドレスを変更できません (使用中: %1、新しいアドレス: %2)</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Cannot connect: no address given</source>
        <translation>接続できません: アドレスが指定されていません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Cannot connect: &quot;%1&quot; is not a valid address</source>
        <translation>接続できません: 「%1」は正しいアドレスではありません</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Send failed: %1</source>
        <translation>送信できませんでした: %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+116"/>
        <source>Connection reset by peer</source>
        <translation>相手側が接続をリセットしました</translation>
    </message>
    <message>
        <location line="-115"/>
        <source>The remote host closed the connection</source>
        <translation>相手側が接続を閉じました</translation>
    </message>
</context>
<context>
    <name>kolvane::ConsoleWindow</name>
    <message>
        <location filename="../ui/console_window.cpp" line="+46"/>
        <location line="+8"/>
        <source>Router console</source>
        <translation>ルータコンソール</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Copy</source>
        <translation>コピー(&amp;C)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Save As…</source>
        <translation>名前を付けて保存(&amp;S)…</translation>
    </message>
    <message>
        <location line="+81"/>
        <source>The router console could not be saved to %1: %2</source>
        <translation>ルータコンソールを %1 に保存できませんでした: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Save As</source>
        <translation>名前を付けて保存</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Text files (*.txt);;All files (*)</source>
        <translation>テキストファイル (*.txt);;すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>kolvane::LastRequestLabel</name>
    <message>
        <location filename="../ui/last_request_label.cpp" line="+21"/>
        <source>connect %1 %2</source>
        <extracomment>The connect commands went out to the router. %1 provider, %2 time.</extracomment>
        <translation>%1を接続 %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>disconnect %1 %2</source>
        <translation>%1を切断 %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>connect %1 (not enabled) %2</source>
        <extracomment>The router has the provider switched off, so nothing was dialled.</extracomment>
        <translation>%1を接続 (ルータで無効) %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>disconnect %1 (not enabled) %2</source>
        <translation>%1を切断 (ルータで無効) %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>list read: choose, press Connect again %2</source>
        <extracomment>The first press of a run only reads the list. %2 time; no name.</extracomment>
        <translation>一覧取得済み: 選んで「接続」を押し直してください %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>list read: choose, press Disconnect again %2</source>
        <translation>一覧取得済み: 選んで「切断」を押し直してください %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>connect %1 not sent %2</source>
        <extracomment>The session ended before the commands went to the router.</extracomment>
        <translation>%1を接続 (未送信) %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>disconnect %1 not sent %2</source>
        <translation>%1を切断 (未送信) %2</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Last request</source>
        <translation>前回の操作</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Last request: %1</source>
        <translation>前回の操作: %1</translation>
    </message>
</context>
<context>
    <name>kolvane::TForm1</name>
    <message>
        <location filename="../ui/main.cpp" line="+89"/>
        <source>Router console</source>
        <translation>ルータコンソール</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Stop</source>
        <translation>中止</translation>
    </message>
    <message>
        <location line="+104"/>
        <source>The user password contains &quot;%1&quot;, which the router&apos;s console cannot receive (it has no Shift JIS form). Nothing was sent.</source>
        <translation>ユーザパスワードの「%1」はShift JISで表せない文字のため、ルータのコンソールに送れません。何も送信していません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The administrator password contains &quot;%1&quot;, which the router&apos;s console cannot receive (it has no Shift JIS form). Nothing was sent.</source>
        <translation>管理者パスワードの「%1」はShift JISで表せない文字のため、ルータのコンソールに送れません。何も送信していません。</translation>
    </message>
    <message>
        <location line="+112"/>
        <source>Error</source>
        <translation>エラー</translation>
    </message>
</context>
<context>
    <name>kolvanectl</name>
    <message>
        <location filename="../cli/ctl_command_line.cpp" line="+20"/>
        <source>Lists, connects and disconnects the providers of an RTA50i ISDN router through its telnet console.</source>
        <translation>RTA50i ISDNルータのtelnetコンソールから、プロバイダを一覧表示・接続・切断する。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Commands:
  list                          print the router&apos;s providers
  connect PROVIDER              connect a provider (pp number or name)
  disconnect PROVIDER           disconnect a provider
  passwords store               keep the two passwords in the desktop keyring
  passwords forget              drop them from the keyring</source>
        <translation>コマンド:
  list                          ルータのプロバイダを一覧表示する
  connect プロバイダ            プロバイダを接続する (pp番号または名前で指定)
  disconnect プロバイダ         プロバイダを切断する
  passwords store               パスワードをデスクトップのキーリングに保存する
  passwords forget              キーリングからパスワードを削除する</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>  schedule connect PROVIDER --at HH:MM
  schedule disconnect PROVIDER --at HH:MM
                                a systemd user timer that runs it daily
  schedule list                 the timers and their next run
  schedule remove connect|disconnect|all
                                stop and delete them</source>
        <translation>  schedule connect プロバイダ --at HH:MM
  schedule disconnect プロバイダ --at HH:MM
                                毎日それを実行するsystemdのユーザタイマーを作る
  schedule list                 タイマーと次の実行時刻を表示する
  schedule remove 種類          タイマーを止めて削除する
                                (種類は connect、disconnect、all)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The passwords come from --password-file when it is given, else from the desktop
keyring, else from a prompt on the terminal; never from the command line or
the environment.</source>
        <translation>パスワードは、--password-file を指定すればそのファイルから、
指定がなければデスクトップのキーリングから、それもなければ端末での入力から得る。
コマンドラインや環境変数からは受け取らない。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Exit codes:
  0  done
  1  bad usage
  2  cannot connect, or no end within the time limit
  3  password refused
  4  no provider list
  5  no such provider
  6  no passwords available
  7  the router has the provider switched off: its settings went out,
     but no connect or disconnect command
  8  schedule: nothing was changed (no user manager, a unit that is not
     Kolvane&apos;s, or systemctl failed)
  128+N  stopped by SIGHUP (129), SIGINT (130) or SIGTERM (143): the
     connection was closed; standard error tells what had been sent</source>
        <translation>終了コード:
  0  完了
  1  使い方の誤り
  2  接続できない、または制限時間内に終わらない
  3  パスワードを拒否された
  4  プロバイダ一覧を取得できない
  5  該当するプロバイダがない
  6  使えるパスワードがない
  7  ルータでプロバイダが無効になっている: 設定は送ったが、
     接続・切断のコマンドは送っていない
  8  schedule: 何も変えていない (ユーザマネージャがない、Kolvaneが
     書いたのではないユニットがある、またはsystemctlが失敗した)
  128+N  SIGHUP (129)、SIGINT (130)、SIGTERM (143) で停止した:
     接続を閉じ、何を送っていたかを標準エラー出力に示す</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>The router at HOST[:PORT] (default 192.168.0.1, port 23).</source>
        <translation>ルータのアドレスをHOST[:PORT]で指定する
(既定は192.168.0.1、ポート23)。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>list: print JSON.</source>
        <translation>list: JSONで出力する。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>connect: move the router&apos;s default route to the provider.</source>
        <translation>connect: ルータのデフォルトルートを
プロバイダに移す。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>connect: switch the router&apos;s automatic disconnection off for the provider; disconnect: put the router&apos;s own setting back.</source>
        <translation>connect: このプロバイダについてルータの自動切断を
オフにする。
disconnect: ルータ本来の設定に戻す。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Read the user and the administrator password from the first two lines of FILE, which only its owner may read.</source>
        <translation>ファイルの先頭2行からユーザパスワードと
管理者パスワードを読む。ファイルは所有者だけが
読めるものでなければならない。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The administrator password is the user password.</source>
        <translation>管理者パスワードにユーザパスワードを使う。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Give up when the run has not ended within this many seconds (default %1); the keyring may take half of them.</source>
        <translation>この秒数以内に終わらなければ実行を打ち切る
(既定は%1)。キーリングを待つのはその半分まで。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>schedule connect, disconnect: run daily at this time (24-hour HH:MM).</source>
        <translation>schedule connect, disconnect: 毎日この時刻に実行する
(24時間制のHH:MM)。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>list, connect, disconnect: tell the desktop how the run ended: never, on failure, or always (default: failure when standard error is not a terminal, else never).</source>
        <translation>list, connect, disconnect: 実行の結果をデスクトップに
通知する。never (しない)、failure (失敗したとき)、
always (いつも)。既定は、標準エラー出力が
端末でなければ failure、端末なら never。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Print the Router console&apos;s record of each connection on standard error.</source>
        <translation>各接続のルータコンソールの記録を
標準エラー出力に表示する。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Try &apos;kolvanectl --help&apos;.</source>
        <translation>詳しくは &apos;kolvanectl --help&apos; を実行してください。</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>unknown command &apos;%1&apos;</source>
        <translation>&apos;%1&apos; は未知のコマンドです。</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>--%1 does not go with this command</source>
        <translation>--%1 はこのコマンドでは使えません。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>--time-limit takes a whole number of seconds from 1 to %1, not &apos;%2&apos;</source>
        <translation>--time-limit には1から%1までの整数の秒数を指定してください。&apos;%2&apos; は使えません。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>--at takes a time of day as HH:MM, 00:00 to 23:59, not &apos;%1&apos;</source>
        <translation>--at には時刻を00:00から23:59までのHH:MMで指定してください。&apos;%1&apos; は使えません。</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>--notify takes never, failure or always, not &apos;%1&apos;</source>
        <translation>--notify には never、failure、always のどれかを指定してください。&apos;%1&apos; は使えません。</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>list, connect, disconnect, passwords or schedule.</source>
        <translation>list、connect、disconnect、passwords、schedule。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>COMMAND [PROVIDER]</source>
        <translation>コマンド [プロバイダ]</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>no command given</source>
        <translation>コマンドが指定されていません。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>schedule %1 takes one provider</source>
        <translation>schedule %1 にはプロバイダを一つ指定してください。</translation>
    </message>
    <message>
        <location line="+2"/>
        <location line="+12"/>
        <source>schedule remove takes connect, disconnect or all</source>
        <translation>schedule remove には connect、disconnect、all のどれかを指定してください。</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>%1 takes one provider</source>
        <translation>%1 にはプロバイダを1つだけ指定してください。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>too many words: &apos;%1&apos;</source>
        <translation>引数が多すぎます: &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>schedule %1 takes a pp number or a provider&apos;s name, not an empty word</source>
        <translation>schedule %1 にはpp番号かプロバイダ名を指定してください。空の語は使えません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>a provider&apos;s name with a control character cannot go into a timer</source>
        <translation>制御文字を含むプロバイダ名はタイマーに書けません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>schedule %1 needs --at HH:MM</source>
        <translation>schedule %1 には --at HH:MM が必要です。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>%1 takes a pp number or a provider&apos;s name, not an empty word</source>
        <translation>%1 にはpp番号かプロバイダ名を指定してください。空の引数は使えません。</translation>
    </message>
    <message>
        <location filename="../cli/ctl_passwords.cpp" line="+24"/>
        <source>the keyring did not answer within %1 seconds</source>
        <translation>キーリングが%1秒以内に応答しませんでした</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>no passwords for %1: the keyring holds none for it, standard input is no terminal to ask on, and no --password-file was given</source>
        <translation>%1 のパスワードがありません。キーリングに保存されておらず、標準入力が端末ではないため尋ねることもできず、--password-file も指定されていません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no passwords for %1: the keyring is locked, standard input is no terminal to ask on, and no --password-file was given</source>
        <translation>%1 のパスワードがありません。キーリングがロックされていて、標準入力が端末ではないため尋ねることもできず、--password-file も指定されていません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>no passwords for %1: the keyring cannot be read (%2), standard input is no terminal to ask on, and no --password-file was given</source>
        <translation>%1 のパスワードがありません。キーリングを読み出せず (%2)、標準入力が端末ではないため尋ねることもできず、--password-file も指定されていません。</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>nothing was scheduled: the keyring holds no passwords for %1 and no --password-file was given; keep them with &apos;kolvanectl passwords store&apos;</source>
        <translation>何も予約していません。キーリングに %1 のパスワードがなく、--password-file も指定されていません。&apos;kolvanectl passwords store&apos; で保存してください。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>nothing was scheduled: the keyring is locked, and no --password-file was given</source>
        <translation>何も予約していません。キーリングがロックされていて、--password-file も指定されていません。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>nothing was scheduled: the keyring cannot be read (%1), and no --password-file was given</source>
        <translation>何も予約していません。キーリングを読めず (%1)、--password-file も指定されていません。</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>no passwords to store: standard input is no terminal to ask on, and no --password-file was given</source>
        <translation>保存するパスワードがありません。標準入力が端末ではないため尋ねることができず、--password-file も指定されていません。</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the keyring is locked: the passwords were not stored</source>
        <translation>キーリングがロックされているため、パスワードを保存しませんでした。</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the keyring cannot keep the passwords: %1</source>
        <translation>キーリングにパスワードを保存できません: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stored the passwords for %1 in the keyring</source>
        <translation>%1 のパスワードをキーリングに保存しました。</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>the keyring is locked: nothing was forgotten</source>
        <translation>キーリングがロックされているため、何も削除しませんでした。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the keyring cannot be changed: %1</source>
        <translation>キーリングを変更できません: %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Forgot the passwords for %1</source>
        <translation>%1 のパスワードをキーリングから削除しました。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No passwords were stored for %1</source>
        <translation>%1 のパスワードは保存されていません。</translation>
    </message>
    <message>
        <location filename="../cli/kolvanectl_app.cpp" line="+50"/>
        <source>no provider &apos;%1&apos;; the router has: %2</source>
        <translation>プロバイダ「%1」はありません。ルータにあるプロバイダ: %2</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>more than one provider is named &apos;%1&apos;: %2; give its pp number</source>
        <translation>「%1」という名前のプロバイダが複数あります (%2)。pp番号で指定してください。</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>connect command sent for %1 (pp %2)</source>
        <translation>%1 (pp %2) に接続コマンドを送りました</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>disconnect command sent for %1 (pp %2)</source>
        <translation>%1 (pp %2) に切断コマンドを送りました</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>No connect command had been sent.</source>
        <translation>接続コマンドはまだ送っていませんでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No disconnect command had been sent.</source>
        <translation>切断コマンドはまだ送っていませんでした。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The connect command for %1 (pp %2) had been sent.</source>
        <translation>%1 (pp %2) への接続コマンドは送信済みでした。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The disconnect command for %1 (pp %2) had been sent.</source>
        <translation>%1 (pp %2) への切断コマンドは送信済みでした。</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>stopped by %1; the connection was closed.</source>
        <translation>%1 を受けて停止し、接続を閉じました。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the run did not end within %1 seconds; the connection was closed.</source>
        <translation>%1秒以内に終わらなかったため、接続を閉じました。</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 %2</source>
        <extracomment>Two sentences of a message, one after the other.</extracomment>
        <translation>%1%2</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>the provider list was read</source>
        <translation>プロバイダ一覧を取得しました</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>connect %1</source>
        <translation>%1 に接続</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>disconnect %1</source>
        <translation>%1 を切断</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>get the provider list</source>
        <translation>プロバイダ一覧の取得</translation>
    </message>
    <message>
        <location filename="../cli/password_input.cpp" line="+40"/>
        <source>cannot open the password file %1: %2</source>
        <translation>パスワードファイル %1 を開けません: %2</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the password file %1 is not a regular file</source>
        <translation>パスワードファイル %1 は通常のファイルではありません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the password file %1 belongs to another user</source>
        <translation>パスワードファイル %1 の所有者は別のユーザです。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the password file %1 can be read by others than its owner (mode %2); make it private with: chmod 600 %1</source>
        <translation>パスワードファイル %1 は所有者以外も読めます (モード %2)。chmod 600 %1 で所有者だけが読めるようにしてください。</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>the password file %1 is too big for two passwords</source>
        <translation>パスワードファイル %1 はパスワード2つ分としては大きすぎます。</translation>
    </message>
    <message>
        <location line="+72"/>
        <source>no password was typed</source>
        <translation>パスワードが入力されませんでした。</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>the password file %1 needs one line: the user password</source>
        <translation>パスワードファイル %1 には、ユーザパスワードの1行が必要です。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the password file %1 needs two lines: the user password, then the administrator password</source>
        <translation>パスワードファイル %1 には2行が必要です: 1行目にユーザパスワード、2行目に管理者パスワード。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the password file %1 has a control character (byte 0x%2) in the user password, on its first line; nothing was sent</source>
        <translation>パスワードファイル %1 の1行目のユーザパスワードに制御文字 (バイト 0x%2) が含まれています。何も送信していません。</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>the password file %1 has a control character (byte 0x%2) in the administrator password, on its second line; nothing was sent</source>
        <translation>パスワードファイル %1 の2行目の管理者パスワードに制御文字 (バイト 0x%2) が含まれています。何も送信していません。</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>User password: </source>
        <translation>ユーザパスワード: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Administrator password: </source>
        <translation>管理者パスワード: </translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The user password contains &quot;%1&quot;, which the router&apos;s console cannot receive (it has no Shift JIS form). Nothing was sent.</source>
        <translation>ユーザパスワードの「%1」はShift JISで表せない文字のため、ルータのコンソールに送れません。何も送信していません。</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The administrator password contains &quot;%1&quot;, which the router&apos;s console cannot receive (it has no Shift JIS form). Nothing was sent.</source>
        <translation>管理者パスワードの「%1」はShift JISで表せない文字のため、ルータのコンソールに送れません。何も送信していません。</translation>
    </message>
    <message>
        <location filename="../cli/provider_table.cpp" line="+23"/>
        <source>yes</source>
        <extracomment>kolvanectl list, the ENABLED column: switched on.</extracomment>
        <translation>はい</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>no</source>
        <extracomment>kolvanectl list, the ENABLED column: switched off.</extracomment>
        <translation>いいえ</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>on</source>
        <extracomment>kolvanectl list, the AUTO DISCONNECT column.</extracomment>
        <translation>オン</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>off</source>
        <extracomment>kolvanectl list, the AUTO DISCONNECT column.</extracomment>
        <translation>オフ</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>PP</source>
        <extracomment>A heading of kolvanectl list&apos;s table: the pp number.</extracomment>
        <translation>PP</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ENABLED</source>
        <extracomment>A heading of kolvanectl list&apos;s table: yes when the router has the provider switched on.</extracomment>
        <translation>有効</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>AUTO DISCONNECT</source>
        <extracomment>A heading of kolvanectl list&apos;s table: the router&apos;s automatic disconnection.</extracomment>
        <translation>自動切断</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DEFAULT ROUTE</source>
        <extracomment>A heading of kolvanectl list&apos;s table: * marks the provider of the default route.</extracomment>
        <translation>デフォルトルート</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>NAME</source>
        <extracomment>A heading of kolvanectl list&apos;s table: the provider&apos;s name.</extracomment>
        <translation>プロバイダ名</translation>
    </message>
    <message>
        <location filename="../cli/router_run.cpp" line="+32"/>
        <source>%1: %2</source>
        <extracomment>A failure, then the system&apos;s words for it.</extracomment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the router has %1 (pp %2) switched off: no disconnect command was sent</source>
        <translation>ルータで%1 (pp %2) が無効になっています。切断コマンドは送っていません</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the router has %1 (pp %2) switched off: its settings were sent, but no connect command</source>
        <translation>ルータで%1 (pp %2) が無効になっています。設定は送りましたが、接続コマンドは送っていません</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>the router has %1 (pp %2) switched off: no connect command was sent</source>
        <translation>ルータで%1 (pp %2) が無効になっています。接続コマンドは送っていません</translation>
    </message>
    <message>
        <location filename="../cli/ctl_schedule.cpp" line="+75"/>
        <source>&apos;systemctl --user %1&apos; failed: %2</source>
        <translation>&apos;systemctl --user %1&apos; が失敗しました: %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>nothing was scheduled: there is no systemctl to run the timers</source>
        <translation>何も予約していません。タイマーを動かすsystemctlがありません。</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nothing was removed: there is no systemctl to stop the timers</source>
        <translation>何も削除していません。タイマーを止めるsystemctlがありません。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nothing was scheduled: no systemd user manager runs for you (systemctl --user: %1)</source>
        <translation>何も予約していません。systemdのユーザマネージャが動いていません (systemctl --user: %1)。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>nothing was removed: no systemd user manager runs for you (systemctl --user: %1)</source>
        <translation>何も削除していません。systemdのユーザマネージャが動いていません (systemctl --user: %1)。</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>%1 was not written by kolvanectl schedule; it was left as it is</source>
        <translation>%1 はkolvanectl scheduleが書いたものではないため、そのままにしました。</translation>
    </message>
    <message>
        <location line="+83"/>
        <source>cannot write %1: %2</source>
        <translation>%1 を書けません: %2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>cannot make the folder %1</source>
        <translation>フォルダ %1 を作れません。</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>scheduled: %1 daily at %2 (%3)</source>
        <translation>予約しました: 毎日 %2 に %1 (%3)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>none (the timer is not active)</source>
        <translation>なし (タイマーが動いていません)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2
    next run: %3</source>
        <translation>%1: %2
    次の実行: %3</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>nothing is scheduled</source>
        <translation>何も予約されていません</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>%1 was not scheduled</source>
        <translation>%1 は予約されていませんでした</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>removed %1 and %2</source>
        <translation>%1 と %2 を削除しました</translation>
    </message>
</context>
</TS>
