// What an assistive technology can ask, over the desktop's accessibility bus, of the program's
// tables and lists (the name entry's list of ten names, the hit-parade grid) and of its sliders.
// No question about a row, a column or an index outside a table ends the program: each is
// answered, and the program answers the next question; so is a call that lacks its arguments. The
// hit-parade's title row gives the table its column headers. A slider set to what is not a number
// stays as it is. A call with arguments of other types than its method's does nothing, and so
// does a call to an interface its object does not have. Nothing is done in a window the pupil
// does not see, nor in one under a modal box. Where the toolkit's bridge is not on the bus as the
// program's gate expects, the gate says so once.
//
// The questions are asked on X, where the toolkit's bridge is on the bus (on-a11y-bus.sh); a
// question that ends the program ends the test with it, naming the row.
#include "AccessibilityBusTest.h"
#include "app/CORVINALE.h"
#include "app/LOGO2.h"
#include "app/f_SPK.h"
#include "common/AccessibilityBusGate.h"
#include "common/ComboBox.h"
#include "common/MsgBox.h"
#include "help/INFORMAZIONISU.h"
#include "lessons/LEZIONI.h"
#include "pupils/SFONDO8X6.h"
#include "records/STATISTICHE.h"

#include <QAbstractItemView>
#include <QAbstractNativeEventFilter>
#include <QAbstractSlider>
#include <QAccessible>
#include <QClipboard>
#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>
#include <QXmlStreamReader>
#include <QtGui/qguiapplication_platform.h>
#include <algorithm>
#include <functional>
#include <limits>

#include <xcb/xcb.h>

namespace {

// Every notice the X server has sent until now has been read, and what the toolkit made of them
// has reached the windows: a mark written now on the root window, which the toolkit hears of,
// comes back after all of them. At once without X.
bool ReadTheServersNotices()
{
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return true;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    static constexpr char name[] = "MARELO_TEST_MARK";
    xcb_intern_atom_reply_t *atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof name - 1, name), nullptr);
    if (!atom)
        return false;
    struct Mark : QAbstractNativeEventFilter {
        xcb_window_t root = 0;
        xcb_atom_t atom = 0;
        bool seen = false;
        Mark() { qApp->installNativeEventFilter(this); }
        ~Mark() override { qApp->removeNativeEventFilter(this); }
        bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
        {
            const auto *event = static_cast<const xcb_generic_event_t *>(message);
            if (type == "xcb_generic_event_t" &&
                (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY) {
                const auto *notify = reinterpret_cast<const xcb_property_notify_event_t *>(event);
                seen = seen || (notify->window == root && notify->atom == atom);
            }
            return false;
        }
    } mark;
    mark.root = root;
    mark.atom = atom->atom;
    free(atom);
    const std::uint8_t value = 1;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, root, mark.atom, XCB_ATOM_CARDINAL, 8,
                        1, &value);
    xcb_flush(connection);
    if (!QTest::qWaitFor([&] { return mark.seen; }, 30000))
        return false;
    // The toolkit hands the windows what it read once the notices' turn is over.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return true;
}

constexpr int Max = std::numeric_limits<int>::max();
constexpr int Min = std::numeric_limits<int>::min();

// A place a question names, given by how it stands to the table it is asked of: a number as it
// is, or one of the table's own counts (one past the last row, column or child).
enum Place { Rows = -1000, Columns, Children, Cells };

// The windows with tables, lists and sliders (the only windows of the program with a table or a
// list), loaded, with what they hold: the name entry's list of ten names, the hit-parade grid with
// a result, the speech settings' sliders.
struct ProgramControls {
    TestProgram p;
    QList<QAbstractItemView *> views;
    QList<QAbstractSlider *> sliders;
    ProgramControls()
    {
        SFONDO8X6 &archive = p.forms->get<SFONDO8X6>();
        archive.lblSN->setCaption(QStringLiteral("3"));
        archive.lblNome->setCaption(QStringLiteral("ANNA"));
        STATISTICHE &hitParade = p.forms->get<STATISTICHE>();
        hitParade.InsertResult({QStringLiteral("45"), QStringLiteral("2"),
                                QStringLiteral("01/02/2024"), QStringLiteral("7")});
        const QList<QWidget *> windows{&p.forms->get<LOGO2>(), &hitParade, &p.forms->get<f_SPK>()};
        // An assistive program acts only in a window on the screen.
        for (QWidget *w : windows)
            w->show();
        // Every table and list (a grid's headers are parts of its table), every slider.
        for (QWidget *w : windows) {
            for (QAbstractItemView *view : w->findChildren<QAbstractItemView *>()) {
                if (!qobject_cast<QHeaderView *>(view))
                    views << view;
            }
            sliders << w->findChildren<QAbstractSlider *>();
        }
    }
    // What the test expected to find and did not ("" when all is there).
    QString missing() const
    {
        if (views.size() < 2 || sliders.size() < 3)
            return QStringLiteral("%1 tables or lists and %2 sliders found")
                .arg(views.size())
                .arg(sliders.size());
        return QString();
    }
    // The window and the control a widget belongs to, and its class.
    static QString nameOf(QWidget *w)
    {
        QWidget *named = w;
        while (named->objectName().isEmpty() ||
               named->objectName().startsWith(QLatin1String("qt_")))
            named = named->parentWidget();
        QWidget *window = named;
        while (!qobject_cast<Form *>(window))
            window = window->parentWidget();
        return window->objectName() + QLatin1Char('.') + named->objectName() + QLatin1Char(' ') +
               QLatin1String(w->metaObject()->className());
    }
};

// The object a reply names, as a path ("" when it names none).
QString ObjectPathIn(const QDBusMessage &reply)
{
    if (reply.arguments().isEmpty())
        return QString();
    QVariant named = reply.arguments().constFirst();
    if (named.canConvert<QDBusVariant>())
        named = named.value<QDBusVariant>().variant();
    if (!named.canConvert<QDBusArgument>())
        return QString();
    const QDBusArgument reference = named.value<QDBusArgument>();
    QString bus;
    QDBusObjectPath path;
    reference.beginStructure();
    reference >> bus >> path;
    reference.endStructure();
    return path.path();
}

// The methods a description of an object on the bus (its introspection) declares with arguments,
// as (interface, method).
QList<std::pair<QString, QString>> MethodsWithArguments(const QString &description)
{
    QList<std::pair<QString, QString>> methods;
    QXmlStreamReader xml(description);
    QString interface, method;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("interface")) {
            interface = attributes.value(QLatin1String("name")).toString();
        } else if (xml.name() == QLatin1String("method")) {
            method = attributes.value(QLatin1String("name")).toString();
        } else if (xml.name() == QLatin1String("arg") &&
                   attributes.value(QLatin1String("direction")) == QLatin1String("in") &&
                   interface.startsWith(QLatin1String("org.a11y.atspi.")) &&
                   (methods.isEmpty() || methods.constLast() != std::pair(interface, method))) {
            methods.append({interface, method});
        }
    }
    return methods;
}

} // namespace

class TestAccessibleControls : public QObject {
    Q_OBJECT
    // The test's assistive client on the accessibility bus and the program's windows, once a test
    // has joined the bus.
    std::unique_ptr<AccessibilityBusClient> client;
    std::unique_ptr<ProgramControls> program;

private slots:
    void cleanupTestCase()
    {
        program.reset();
        client.reset();
    }

    // A call to an interface that the object it is addressed to does not have (an action of the
    // application's root or of the name entry's list of names, the place on the screen of the
    // root, a property of such an interface; with its arguments or without) is refused as one to
    // an interface the object lacks, and the program answers the next question; a call to an
    // interface the object has is answered. (The toolkit's bridge reads the arguments of an
    // interface's methods from any call: while no object that has the interface had been called,
    // a call without them ended the program.) Asked before the other questions of this program,
    // as a screen reader may ask them first.
    void noCallToAnInterfaceTheObjectLacksEndsTheProgram_data()
    {
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("has"); // the object has the interface: the call is answered
        const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
        const QString action = QStringLiteral("org.a11y.atspi.Action");
        const QString application = QStringLiteral("org.a11y.atspi.Application");
        const QString table = QStringLiteral("org.a11y.atspi.Table");
        struct Call {
            const char *object, *interface, *method;
            QVariantList arguments;
            bool has = false;
        };
        const QList<Call> calls{
            {"root", "Action", "DoAction", {}},
            {"root", "Action", "DoAction", {0}},
            {"root", "Component", "GetExtents", {}},
            {"root", "Component", "Contains", {}},
            {"root", "Properties", "Get", {action, QStringLiteral("NActions")}},
            {"root", "Properties", "Get", {application, QStringLiteral("ToolkitName")}, true},
            {"name list", "Action", "GetName", {}},
            {"name list", "Action", "GetDescription", {}},
            {"name list", "Action", "GetKeyBinding", {}},
            {"name list", "Action", "DoAction", {}},
            {"name list", "Properties", "Get", {action, QStringLiteral("NActions")}},
            {"name list", "Properties", "Get", {table, QStringLiteral("NRows")}, true},
            {"name list", "Component", "GetExtents", {0u}, true},
        };
        for (const Call &c : calls) {
            const QString interface =
                QLatin1String(c.interface) == QLatin1String("Properties")
                    ? properties
                    : QStringLiteral("org.a11y.atspi.") + QLatin1String(c.interface);
            QStringList given;
            for (const QVariant &argument : c.arguments)
                given << argument.toString();
            QTest::addRow("%s, %s.%s(%s)", c.object, c.interface, c.method,
                          qPrintable(given.join(QStringLiteral(", "))))
                << QString::fromLatin1(c.object) << interface << QString::fromLatin1(c.method)
                << c.arguments << c.has;
        }
    }
    void noCallToAnInterfaceTheObjectLacksEndsTheProgram()
    {
        QFETCH(QString, object);
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(bool, has);
        JOIN_THE_BUS(client, program);
        const QString path =
            object == QLatin1String("root")
                ? QStringLiteral("/org/a11y/atspi/accessible/root")
                : AccessibilityBusClient::pathOf(program->p.forms->get<LOGO2>().Combo1->view());
        QDBusMessage call =
            QDBusMessage::createMethodCall(client->program(), path, interface, method);
        call.setArguments(arguments);
        const QString about = QString::fromLatin1(QTest::currentDataTag());
        const QDBusMessage reply = client->call(call, about);
        QVERIFY2(client->property(path, QStringLiteral("Accessible"), QStringLiteral("ChildCount"))
                     .isValid(),
                 qPrintable(about + QStringLiteral(": the next question is not answered")));
        if (has)
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                     qPrintable(about + QStringLiteral(": ") + reply.errorMessage()));
        else
            QCOMPARE(reply.errorName(),
                     QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"));
    }

    // Every question of the table, table cell and selection interfaces that names a row, a
    // column or an index, asked of every table and list of the program with places outside it:
    // before the first, one past the last, the smallest and the largest a question can carry.
    // Each is answered (an error, or an answer that names nothing), and the program answers
    // the next question with the table as it was. (The toolkit's bridge ended the program with
    // a segmentation fault on a cell outside the table.)
    void noQuestionOutsideATableEndsTheProgram_data()
    {
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        const QList<int> rows{-1, int(Rows), Max, Min};
        const QList<int> columns{-1, int(Columns), Max, Min};
        const auto name = [](int place) {
            return place == Rows       ? QStringLiteral("rows")
                   : place == Columns  ? QStringLiteral("columns")
                   : place == Children ? QStringLiteral("children")
                   : place == Cells    ? QStringLiteral("cells")
                                       : QString::number(place);
        };
        const QString table = QStringLiteral("Table");
        for (const char *method : {"GetAccessibleAt", "GetIndexAt", "GetRowExtentAt",
                                   "GetColumnExtentAt", "IsSelected"}) {
            for (int row : rows) {
                for (int column : {-1, 0, int(Columns), Max}) {
                    QTest::addRow("%s(%s, %s)", method, qPrintable(name(row)),
                                  qPrintable(name(column)))
                        << table << QString::fromLatin1(method) << QVariantList{row, column};
                }
            }
            for (int column : columns) {
                QTest::addRow("%s(0, %s)", method, qPrintable(name(column)))
                    << table << QString::fromLatin1(method) << QVariantList{0, column};
            }
        }
        for (const char *method : {"GetRowDescription", "GetRowHeader", "IsRowSelected",
                                   "AddRowSelection", "RemoveRowSelection"}) {
            for (int row : rows)
                QTest::addRow("%s(%s)", method, qPrintable(name(row)))
                    << table << QString::fromLatin1(method) << QVariantList{row};
        }
        for (const char *method : {"GetColumnDescription", "GetColumnHeader", "IsColumnSelected",
                                   "AddColumnSelection", "RemoveColumnSelection"}) {
            for (int column : columns)
                QTest::addRow("%s(%s)", method, qPrintable(name(column)))
                    << table << QString::fromLatin1(method) << QVariantList{column};
        }
        for (const char *method :
             {"GetRowAtIndex", "GetColumnAtIndex", "GetRowColumnExtentsAtIndex"}) {
            for (int index : {-1, int(Cells), int(Children), Max, Min})
                QTest::addRow("%s(%s)", method, qPrintable(name(index)))
                    << table << QString::fromLatin1(method) << QVariantList{index};
        }
        // The selection of a list's children, by an index among them.
        for (const char *method : {"GetSelectedChild", "SelectChild", "DeselectSelectedChild",
                                   "IsChildSelected", "DeselectChild"}) {
            for (int index : {-1, int(Children), Max, Min})
                QTest::addRow("Selection.%s(%s)", method, qPrintable(name(index)))
                    << QStringLiteral("Selection") << QString::fromLatin1(method)
                    << QVariantList{index};
        }
        // A cell's own questions, of the last cell, and a table's asked of that cell.
        for (const char *method : {"GetRowSpan", "GetColumnSpan", "GetPosition", "GetRowColumnSpan",
                                   "GetTable", "GetRowHeaderCells", "GetColumnHeaderCells"}) {
            QTest::addRow("TableCell.%s", method)
                << QStringLiteral("TableCell") << QString::fromLatin1(method) << QVariantList{};
        }
        for (const char *property : {"NRows", "NColumns", "Caption", "NSelectedRows"}) {
            QTest::addRow("the table's %s, of a cell", property)
                << QStringLiteral("TableCell") << QStringLiteral("Get")
                << QVariantList{QStringLiteral("org.a11y.atspi.Table"),
                                QString::fromLatin1(property)};
        }
        QTest::newRow("GetRowExtentAt(0, 0), of a cell")
            << QStringLiteral("TableCell") << QStringLiteral("GetRowExtentAt")
            << QVariantList{0, 0};
        // A child by its index among the table's children.
        for (int index : {-1, int(Children), Max, Min})
            QTest::addRow("Accessible.GetChildAtIndex(%s)", qPrintable(name(index)))
                << QStringLiteral("Accessible") << QStringLiteral("GetChildAtIndex")
                << QVariantList{index};
        // A question without the places it needs.
        QTest::newRow("GetRowExtentAt()")
            << table << QStringLiteral("GetRowExtentAt") << QVariantList{};
        QTest::newRow("IsSelected(0)") << table << QStringLiteral("IsSelected") << QVariantList{0};
    }
    void noQuestionOutsideATableEndsTheProgram()
    {
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        JOIN_THE_BUS(client, program);
        for (QAbstractItemView *view : std::as_const(program->views)) {
            QAccessibleInterface *table = QAccessible::queryAccessibleInterface(view);
            QVERIFY(table && table->tableInterface());
            const int rows = table->tableInterface()->rowCount();
            const int columns = table->tableInterface()->columnCount();
            const int selected = table->tableInterface()->selectedCellCount();
            QVERIFY(rows > 0 && columns > 0);
            QVariantList placed;
            for (const QVariant &argument : std::as_const(arguments)) {
                if (argument.typeId() != QMetaType::Int) {
                    placed << argument;
                    continue;
                }
                const int place = argument.toInt();
                placed << (place == Rows       ? rows
                           : place == Columns  ? columns
                           : place == Children ? table->childCount()
                           : place == Cells    ? rows * columns
                                               : place);
            }
            const QString path = AccessibilityBusClient::pathOf(view);
            const QString about = ProgramControls::nameOf(view) +
                                  QStringLiteral(" (%1 rows, %2 columns)").arg(rows).arg(columns);
            // The cell's questions go to the last cell: those of a table (named by their
            // interface, or by the interface of the property they read), and its own.
            if (interface == QLatin1String("TableCell")) {
                const QString cell = AccessibilityBusClient::pathOf(
                    table->tableInterface()->cellAt(rows - 1, columns - 1));
                const QString asked = method == QLatin1String("Get")
                                          ? QStringLiteral("org.freedesktop.DBus.Properties")
                                      : placed.isEmpty()
                                          ? QStringLiteral("org.a11y.atspi.TableCell")
                                          : QStringLiteral("org.a11y.atspi.Table");
                QDBusMessage question =
                    QDBusMessage::createMethodCall(client->program(), cell, asked, method);
                question.setArguments(placed);
                client->call(
                    question,
                    QStringLiteral("%1.%2 of the last cell of %3").arg(asked, method, about));
            } else {
                client->request(path, interface, method, placed, about);
            }
            // The program answers the next question, with the table as it was.
            QCOMPARE(client->property(path, QStringLiteral("Table"), QStringLiteral("NRows")),
                     QVariant(rows));
            QCOMPARE(table->tableInterface()->rowCount(), rows);
            QCOMPARE(table->tableInterface()->columnCount(), columns);
            QCOMPARE(table->tableInterface()->selectedCellCount(), selected);
        }
    }

    // A call that lacks arguments (every method the bridge describes for an object, asked with
    // none; a property without its name or its value, or whose name makes a method that takes
    // more; all properties at once), asked of each kind of object: answered with an error, and
    // the program answers the next question. (The toolkit's
    // bridge reads the arguments it expects whether they came or not, and ended the program.)
    void noCallWithoutItsArgumentsEndsTheProgram_data()
    {
        QTest::addColumn<QString>("object");
        for (const char *object :
             {"name box", "name list", "hit-parade", "hit-parade cell", "slider", "window"})
            QTest::newRow(object) << QString::fromLatin1(object);
    }
    void noCallWithoutItsArgumentsEndsTheProgram()
    {
        QFETCH(QString, object);
        JOIN_THE_BUS(client, program);
        LOGO2 &nameEntry = program->p.forms->get<LOGO2>();
        MSFlexGrid *grid = program->p.forms->get<STATISTICHE>().MSFlexGrid1;
        const QHash<QString, QObject *> objects{
            {QStringLiteral("name box"), nameEntry.Combo1->lineEdit()},
            {QStringLiteral("name list"), nameEntry.Combo1->view()},
            {QStringLiteral("hit-parade"), grid},
            {QStringLiteral("slider"), program->p.forms->get<f_SPK>().Slider1},
            {QStringLiteral("window"), &nameEntry}};
        const QString path =
            object == QLatin1String("hit-parade cell")
                ? AccessibilityBusClient::pathOf(
                      QAccessible::queryAccessibleInterface(grid)->tableInterface()->cellAt(1, 1))
                : AccessibilityBusClient::pathOf(objects.value(object));
        QDBusMessage introspect = QDBusMessage::createMethodCall(
            client->program(), path, QStringLiteral("org.freedesktop.DBus.Introspectable"),
            QStringLiteral("Introspect"));
        const QString description =
            client->call(introspect, object).arguments().value(0).toString();
        QList<QDBusMessage> calls;
        for (const auto &[interface, method] : MethodsWithArguments(description))
            calls << QDBusMessage::createMethodCall(client->program(), path, interface, method);
        QVERIFY2(calls.size() > 5, qPrintable(object + QStringLiteral(": ") + description));
        const QString value = QStringLiteral("org.a11y.atspi.Value");
        const QList<std::pair<const char *, QVariantList>> properties{
            {"Get", {}},
            {"Get", {value}},
            {"Set", {value}},
            {"Set", {value, QStringLiteral("CurrentValue")}},
            {"GetAll", {value}},
            // A property named as a method that takes more.
            {"Get",
             {QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("AccessibleAtPoint")}},
            {"Get", {QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("RangeExtents")}}};
        for (const auto &[method, arguments] : properties) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                client->program(), path, QStringLiteral("org.freedesktop.DBus.Properties"),
                QString::fromLatin1(method));
            call.setArguments(arguments);
            calls << call;
        }
        for (const QDBusMessage &call : std::as_const(calls)) {
            const QString about = QStringLiteral("%1.%2 with %3 arguments on the %4")
                                      .arg(call.interface(), call.member())
                                      .arg(call.arguments().size())
                                      .arg(object);
            const QDBusMessage reply = client->call(call, about);
            QVERIFY2(reply.type() == QDBusMessage::ErrorMessage,
                     qPrintable(about + QStringLiteral(": answered as if it had them all")));
            QCOMPARE(
                client->property(path, QStringLiteral("Accessible"), QStringLiteral("ChildCount"))
                    .isValid(),
                true);
        }
    }

    // The hit-parade's title row (Num., Media, Errori, Data, Lezione) gives the table its column
    // headers, and its rank column the headers of its rows, as a screen reader asks for them:
    // a header's description, and the header object with its name. (The toolkit numbered the
    // columns from 1: Orca read a speed of 45 as "2 column header 45".)
    void theHitParadeTitlesAreItsHeaders_data()
    {
        QTest::addColumn<bool>("columns");
        QTest::newRow("columns") << true;
        QTest::newRow("rows") << false;
    }
    void theHitParadeTitlesAreItsHeaders()
    {
        QFETCH(bool, columns);
        JOIN_THE_BUS(client, program);
        MSFlexGrid *grid = program->p.forms->get<STATISTICHE>().MSFlexGrid1;
        const QString path = AccessibilityBusClient::pathOf(grid);
        const QString kind = columns ? QStringLiteral("Column") : QStringLiteral("Row");
        const int count = columns ? grid->Cols() : grid->Rows();
        for (int i = 0; i < count; ++i) {
            const QString title = columns ? grid->TextMatrix(0, i) : grid->TextMatrix(i, 0);
            const QString about = QStringLiteral("%1 %2 of the hit-parade").arg(kind).arg(i);
            const QDBusMessage description =
                client->request(path, QStringLiteral("Table"),
                                QStringLiteral("Get%1Description").arg(kind), {i}, about);
            QCOMPARE(description.arguments().value(0).toString(), title);
            const QDBusMessage header = client->request(
                path, QStringLiteral("Table"), QStringLiteral("Get%1Header").arg(kind), {i}, about);
            QVERIFY2(header.type() == QDBusMessage::ReplyMessage,
                     qPrintable(about + QStringLiteral(": ") + header.errorMessage()));
            const QString headerPath = ObjectPathIn(header);
            QVERIFY2(headerPath.startsWith(QLatin1String("/org/a11y/atspi/accessible/")),
                     qPrintable(about + QStringLiteral(": no header, ") + headerPath));
            QCOMPARE(
                client->property(headerPath, QStringLiteral("Accessible"), QStringLiteral("Name"))
                    .toString(),
                title);
        }
        QCOMPARE(grid->TextMatrix(0, 1), QStringLiteral("Media"));
        QCOMPARE(grid->TextMatrix(1, 0), QStringLiteral("1"));
    }

    // A slider set by an assistive technology to what is not a finite number stays as it is; a
    // number beyond its ends is held to the nearer end, one within them is taken. (Not a number,
    // the infinities and 1e308 set the toolkit's slider to its minimum.)
    void aSliderIsSetOnlyToANumber_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        const double infinity = std::numeric_limits<double>::infinity();
        QTest::newRow("not a number")
            << std::numeric_limits<double>::quiet_NaN() << QStringLiteral("kept");
        QTest::newRow("infinity") << infinity << QStringLiteral("kept");
        QTest::newRow("minus infinity") << -infinity << QStringLiteral("kept");
        QTest::newRow("1e308") << 1e308 << QStringLiteral("maximum");
        QTest::newRow("the largest number")
            << std::numeric_limits<double>::max() << QStringLiteral("maximum");
        QTest::newRow("1e10") << 1e10 << QStringLiteral("maximum");
        QTest::newRow("-1e308") << -1e308 << QStringLiteral("minimum");
        QTest::newRow("-1e10") << -1e10 << QStringLiteral("minimum");
        QTest::newRow("1") << 1.0 << QStringLiteral("1");
    }
    void aSliderIsSetOnlyToANumber()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        JOIN_THE_BUS(client, program);
        for (QAbstractSlider *slider : std::as_const(program->sliders)) {
            const int start = slider->minimum() + (slider->maximum() - slider->minimum()) * 2 / 3;
            slider->setValue(start);
            const int wanted = expected == QLatin1String("kept")      ? start
                               : expected == QLatin1String("maximum") ? slider->maximum()
                               : expected == QLatin1String("minimum")
                                   ? slider->minimum()
                                   : std::clamp(1, slider->minimum(), slider->maximum());
            const QString about =
                ProgramControls::nameOf(slider) + QStringLiteral(" (%1 to %2, at %3)")
                                                      .arg(slider->minimum())
                                                      .arg(slider->maximum())
                                                      .arg(start);
            QDBusMessage set = QDBusMessage::createMethodCall(
                client->program(), AccessibilityBusClient::pathOf(slider),
                QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Set"));
            set << QStringLiteral("org.a11y.atspi.Value") << QStringLiteral("CurrentValue")
                << QVariant::fromValue(QDBusVariant(value));
            client->call(set, QStringLiteral("CurrentValue = %1 on %2").arg(value).arg(about));
            QVERIFY2(
                slider->value() == wanted,
                qPrintable(
                    QStringLiteral("%1: %2, not %3").arg(about).arg(slider->value()).arg(wanted)));
        }
    }

    // A call whose arguments are not of the types its method takes (a text or a fraction where
    // it takes a whole number, a whole number where it takes a fraction, one argument too many,
    // a property's value of another type than the property's) is refused, and nothing is done:
    // no button pressed, no menu opened, no slider moved, no caret moved, no name chosen. The
    // same calls with their own types are carried out, the value interface's own method as well
    // as its property. (The toolkit's bridge read the arguments it expected from whatever came:
    // a text, not a number or one argument too many pressed the button, as the first action;
    // and the value's own method was always refused.)
    void aCallIsCarriedOutOnlyWithItsArgumentTypes_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("done"); // what the call does; "" for a call refused
        const QString atspi = QStringLiteral("org.a11y.atspi.");
        const QString properties = QStringLiteral("org.freedesktop.DBus.Properties");
        const double notANumber = std::numeric_limits<double>::quiet_NaN();
        const auto variant = [](const QVariant &v) { return QVariant::fromValue(QDBusVariant(v)); };
        for (const char *control : {"button", "menu"}) {
            const QString pressed = QLatin1String(control) == QLatin1String("button")
                                        ? QStringLiteral("button pressed")
                                        : QStringLiteral("menu opened");
            const QList<std::pair<const char *, QVariantList>> calls{
                {"a text", {QStringLiteral("x")}},
                {"not a number", {notANumber}},
                {"a fraction", {0.0}},
                {"an unsigned number", {0u}},
                {"two arguments too many", {0, 7, QStringLiteral("extra")}},
                {"no argument", {}},
                {"its number", {0}}};
            for (const auto &[given, arguments] : calls)
                QTest::addRow("%s, DoAction with %s", control, given)
                    << QString::fromLatin1(control) << atspi + QStringLiteral("Action")
                    << QStringLiteral("DoAction") << arguments
                    << (QLatin1String(given) == QLatin1String("its number") ? pressed : QString());
        }
        const QString setValue = QStringLiteral("SetCurrentValue");
        const QString value = atspi + QStringLiteral("Value");
        const QString slider = QStringLiteral("slider");
        QTest::newRow("slider, SetCurrentValue with a text")
            << slider << value << setValue << QVariantList{QStringLiteral("5")} << QString();
        QTest::newRow("slider, SetCurrentValue with a whole number")
            << slider << value << setValue << QVariantList{5} << QString();
        QTest::newRow("slider, SetCurrentValue with one argument too many")
            << slider << value << setValue << QVariantList{5.0, 1.0} << QString();
        QTest::newRow("slider, SetCurrentValue with a fraction")
            << slider << value << setValue << QVariantList{5.0} << QStringLiteral("slider at 5");
        const QString current = QStringLiteral("CurrentValue");
        QTest::newRow("slider, CurrentValue set to a text")
            << slider << properties << QStringLiteral("Set")
            << QVariantList{value, current, variant(QStringLiteral("5"))} << QString();
        QTest::newRow("slider, CurrentValue set to a whole number")
            << slider << properties << QStringLiteral("Set")
            << QVariantList{value, current, variant(5)} << QString();
        QTest::newRow("slider, CurrentValue set to a fraction outside a variant")
            << slider << properties << QStringLiteral("Set") << QVariantList{value, current, 5.0}
            << QString();
        QTest::newRow("slider, CurrentValue set to a fraction")
            << slider << properties << QStringLiteral("Set")
            << QVariantList{value, current, variant(5.0)} << QStringLiteral("slider at 5");
        const QString text = atspi + QStringLiteral("Text");
        const QString box = QStringLiteral("name box");
        QTest::newRow("name box, SetCaretOffset with a text")
            << box << text << QStringLiteral("SetCaretOffset") << QVariantList{QStringLiteral("1")}
            << QString();
        QTest::newRow("name box, SetCaretOffset with a fraction")
            << box << text << QStringLiteral("SetCaretOffset") << QVariantList{1.0} << QString();
        QTest::newRow("name box, SetCaretOffset with one argument too many")
            << box << text << QStringLiteral("SetCaretOffset") << QVariantList{1, 1} << QString();
        QTest::newRow("name box, GetText with texts")
            << box << text << QStringLiteral("GetText")
            << QVariantList{QStringLiteral("0"), QStringLiteral("-1")} << QString();
        QTest::newRow("name box, SetCaretOffset with its number")
            << box << text << QStringLiteral("SetCaretOffset") << QVariantList{1}
            << QStringLiteral("caret at 1");
        const QString table = atspi + QStringLiteral("Table");
        const QString list = QStringLiteral("name list");
        QTest::newRow("name list, AddRowSelection with a text")
            << list << table << QStringLiteral("AddRowSelection")
            << QVariantList{QStringLiteral("1")} << QString();
        QTest::newRow("name list, AddRowSelection with a fraction")
            << list << table << QStringLiteral("AddRowSelection") << QVariantList{1.0} << QString();
        QTest::newRow("name list, GetAccessibleAt with texts")
            << list << table << QStringLiteral("GetAccessibleAt")
            << QVariantList{QStringLiteral("1"), QStringLiteral("0")} << QString();
        QTest::newRow("name list, AddRowSelection with its number")
            << list << table << QStringLiteral("AddRowSelection") << QVariantList{1}
            << QStringLiteral("name 1 chosen");
    }
    void aCallIsCarriedOutOnlyWithItsArgumentTypes()
    {
        QFETCH(QString, control);
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, done);
        JOIN_THE_BUS(client, program);
        LOGO2 &nameEntry = program->p.forms->get<LOGO2>();
        CORVINALE &main = program->p.forms->get<CORVINALE>();
        QAbstractButton *button = nameEntry.cmdRiscrivi;
        QAccessibleInterface *fileItem = QAccessible::queryAccessibleInterface(main.MenuBar());
        QVERIFY(fileItem && fileItem->childCount() > 0);
        fileItem = fileItem->child(0);
        QMenu *file = main.findChild<QMenu *>(QStringLiteral("mnuFile"));
        QVERIFY(file);
        // An assistive program acts only in a window on the screen.
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QAbstractSlider *slider = program->p.forms->get<f_SPK>().Slider1;
        QLineEdit *box = nameEntry.Combo1->lineEdit();
        QAbstractItemView *names = nameEntry.Combo1->view();
        // What each control shows before the call, once the windows' own work has run.
        QCoreApplication::processEvents();
        const int start = slider->minimum() + (slider->maximum() - slider->minimum()) * 2 / 3;
        QVERIFY2(start != 5 && slider->minimum() <= 5 && slider->maximum() >= 5,
                 qPrintable(ProgramControls::nameOf(slider)));
        slider->setValue(start);
        box->setText(QStringLiteral("ANNA"));
        box->setCursorPosition(4);
        names->clearSelection();
        QSignalSpy pressed(button, &QAbstractButton::pressed);
        QSignalSpy caretMoved(box, &QLineEdit::cursorPositionChanged);
        QSignalSpy opened(file, &QMenu::aboutToShow);

        const QHash<QString, QString> paths{
            {QStringLiteral("button"), AccessibilityBusClient::pathOf(button)},
            {QStringLiteral("menu"), AccessibilityBusClient::pathOf(fileItem)},
            {QStringLiteral("slider"), AccessibilityBusClient::pathOf(slider)},
            {QStringLiteral("name box"), AccessibilityBusClient::pathOf(box)},
            {QStringLiteral("name list"), AccessibilityBusClient::pathOf(names)}};
        QDBusMessage call = QDBusMessage::createMethodCall(client->program(), paths.value(control),
                                                           interface, method);
        call.setArguments(arguments);
        const QDBusMessage reply = client->call(call, QString::fromLatin1(QTest::currentDataTag()));

        QStringList happened;
        if (!pressed.isEmpty())
            happened << QStringLiteral("button pressed");
        if (!opened.isEmpty())
            happened << QStringLiteral("menu opened");
        if (slider->value() != start)
            happened << QStringLiteral("slider at %1").arg(slider->value());
        if (!caretMoved.isEmpty())
            happened << QStringLiteral("caret at %1").arg(box->cursorPosition());
        for (const QModelIndex &chosen : names->selectionModel()->selectedRows())
            happened << QStringLiteral("name %1 chosen").arg(chosen.row());
        // A button pressed by an assistive program is let go a moment later; a menu opened
        // closes.
        QTRY_VERIFY(!button->isDown());
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        QCOMPARE(happened.join(QStringLiteral(", ")), done);
        if (done.isEmpty())
            QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
        else
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    }

    // An assistive program acts only on what the pupil can see: on a window loaded and never
    // shown, or shown and hidden again, a call that would act (an action, the focus, the caret
    // or a selection moved, a value set, a scroll, a copy) is refused, and none of the window's
    // handlers runs; a question that only reads (a name, a text, where it is drawn) is
    // answered. The program answers the next question either way. (The toolkit ended the
    // program opening the menu of a window that had never been on the screen.)
    void nothingIsDoneInAWindowNotShown_data()
    {
        QTest::addColumn<bool>("shownBefore");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<bool>("reads"); // a question that reads, answered
        struct Call {
            const char *control, *interface, *method;
            QVariantList arguments;
            bool reads = false;
        };
        const QList<Call> calls{
            {"File menu", "Action", "DoAction", {0}},
            {"sound signals item", "Action", "DoAction", {0}},
            {"OK button", "Action", "DoAction", {0}},
            {"OK button", "Component", "GrabFocus", {}},
            {"labels button", "Action", "DoAction", {0}},
            {"labels button", "Component", "GrabFocus", {}},
            {"window", "Component", "GrabFocus", {}},
            {"name box", "Component", "GrabFocus", {}},
            {"name box", "Component", "ScrollTo", {0u}},
            {"name box", "Component", "SetPosition", {0, 0, 0u}},
            {"name box", "Text", "SetCaretOffset", {1}},
            {"name box", "Text", "SetSelection", {0, 0, 2}},
            {"name box", "Text", "AddSelection", {0, 2}},
            {"name box", "Text", "ScrollSubstringTo", {0, 2, 0u}},
            {"name box", "EditableText", "CopyText", {0, 2}},
            {"name list", "Table", "AddRowSelection", {1}},
            {"name list", "Selection", "SelectChild", {1}},
            {"slider", "Value", "SetCurrentValue", {5.0}},
            {"File menu", "Accessible", "GetRole", {}, true},
            {"File menu", "Component", "GetExtents", {0u}, true},
            {"labels button", "Component", "GetExtents", {0u}, true},
            {"OK button", "Action", "GetName", {0}, true},
            {"window", "Component", "GetAccessibleAtPoint", {10, 10, 0u}, true},
            {"name box", "Text", "GetText", {0, -1}, true},
            {"name box", "Text", "GetCharacterExtents", {1, 0u}, true},
            {"name box", "Text", "GetOffsetAtPoint", {5, 5, 0u}, true},
        };
        for (bool shownBefore : {false, true}) {
            for (const Call &c : calls) {
                // The name entry shows itself as it is loaded: its controls are asked only once
                // it is hidden again.
                const QLatin1String control(c.control);
                if (!shownBefore && (control == QLatin1String("OK button") ||
                                     control.startsWith(QLatin1String("name "))))
                    continue;
                QTest::addRow("%s, %s, %s.%s", shownBefore ? "shown then hidden" : "never shown",
                              c.control, c.interface, c.method)
                    << shownBefore << QString::fromLatin1(c.control)
                    << QString::fromLatin1(c.interface) << QString::fromLatin1(c.method)
                    << c.arguments << c.reads;
            }
        }
    }
    void nothingIsDoneInAWindowNotShown()
    {
        QFETCH(bool, shownBefore);
        QFETCH(QString, control);
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(bool, reads);
        JOIN_THE_BUS(client, program);
        // Windows of their own, loaded now as the program loads them on first use.
        TestProgram p;
        CORVINALE &main = p.forms->get<CORVINALE>();
        LOGO2 &nameEntry = p.forms->get<LOGO2>();
        f_SPK &speech = p.forms->get<f_SPK>();
        const QList<QWidget *> windows{&main, &nameEntry, &speech};
        const QList<QWidget *> neverShown{&main, &speech};
        if (shownBefore) {
            for (QWidget *w : neverShown)
                w->show();
        }
        for (QWidget *w : windows) {
            if (w->isVisible())
                QVERIFY(QTest::qWaitForWindowExposed(w));
            w->hide();
        }
        QCoreApplication::processEvents();
        for (QWidget *w : windows)
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        for (QWidget *w : neverShown)
            QVERIFY2(bool(w->windowHandle()) == shownBefore, qPrintable(w->objectName()));
        // The server gives the keyboard to a window shown, and takes it from a window taken off
        // the screen, in its own time, and the program hears each later still, however late:
        // the active window is read once every notice of them has been read, and has gone with
        // the windows.
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
            QTRY_VERIFY_WITH_TIMEOUT(ReadTheServersNotices() && !QApplication::activeWindow(),
                                     30000);
        // A handler that runs may unload a window.
        QList<QPointer<QWidget>> loaded;
        for (QWidget *w : windows)
            loaded << w;

        QMenu *file = main.findChild<QMenu *>(QStringLiteral("mnuFile"));
        QMenu *audio = main.findChild<QMenu *>(QStringLiteral("mnuAudio"));
        QVERIFY(file && audio);
        QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(main.MenuBar());
        QVERIFY(bar && bar->childCount() > 0);
        QAccessibleInterface *soundSignals = nullptr;
        QAccessibleInterface *audioMenu = QAccessible::queryAccessibleInterface(audio);
        for (int i = 0; audioMenu && i < audioMenu->childCount(); ++i) {
            if (audioMenu->child(i)->object() == main.mnuAudioSegAcu)
                soundSignals = audioMenu->child(i);
        }
        QVERIFY(soundSignals);
        QLineEdit *box = nameEntry.Combo1->lineEdit();
        QAbstractItemView *names = nameEntry.Combo1->view();
        const QPointer<QAbstractButton> ok = nameEntry.cmdOk;
        const QPointer<QAbstractButton> labels = speech.cmdEtichette;
        QAbstractSlider *slider = speech.Slider1;
        box->setText(QStringLiteral("ANNA"));
        box->setCursorPosition(4);
        names->clearSelection();
        const int start = slider->minimum() + (slider->maximum() - slider->minimum()) * 2 / 3;
        slider->setValue(start);
        QVERIFY(start != 5);
        QApplication::clipboard()->setText(QStringLiteral("clipboard"));
        QHash<QWidget *, QWidget *> focused;
        for (QWidget *w : windows)
            focused.insert(w, w->focusWidget());
        QWidget *active = QApplication::activeWindow();
        QSignalSpy opened(file, &QMenu::aboutToShow);
        QSignalSpy switched(main.mnuAudioSegAcu, &QAction::triggered);
        QSignalSpy pressed(ok, &QAbstractButton::pressed);
        QSignalSpy labelsPressed(labels, &QAbstractButton::pressed);
        QSignalSpy caretMoved(box, &QLineEdit::cursorPositionChanged);
        QSignalSpy selected(box, &QLineEdit::selectionChanged);

        const QHash<QString, QString> paths{
            {QStringLiteral("File menu"), AccessibilityBusClient::pathOf(bar->child(0))},
            {QStringLiteral("sound signals item"), AccessibilityBusClient::pathOf(soundSignals)},
            {QStringLiteral("OK button"), AccessibilityBusClient::pathOf(ok)},
            {QStringLiteral("labels button"), AccessibilityBusClient::pathOf(labels)},
            {QStringLiteral("window"), AccessibilityBusClient::pathOf(&speech)},
            {QStringLiteral("name box"), AccessibilityBusClient::pathOf(box)},
            {QStringLiteral("name list"), AccessibilityBusClient::pathOf(names)},
            {QStringLiteral("slider"), AccessibilityBusClient::pathOf(slider)}};
        const QString path = paths.value(control);
        const QString about = QString::fromLatin1(QTest::currentDataTag());
        const QDBusMessage reply = client->request(path, interface, method, arguments, about);
        // The program is there and answers the next question about the same object.
        QVERIFY2(
            client->property(path, QStringLiteral("Accessible"), QStringLiteral("Name")).isValid(),
            qPrintable(about + QStringLiteral(": the next question is not answered")));
        // A button pressed is let go a moment later, and its handler runs then; a window it
        // unloads goes.
        QTRY_VERIFY((!ok || !ok->isDown()) && (!labels || !labels->isDown()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<QWidget> &w : std::as_const(loaded)) {
            if (!w)
                QFAIL(qPrintable(about + QStringLiteral(": a window was unloaded")));
        }
        QStringList happened;
        if (!opened.isEmpty() || QApplication::activePopupWidget())
            happened << QStringLiteral("menu opened");
        if (!switched.isEmpty())
            happened << QStringLiteral("sound signals switched");
        if (!pressed.isEmpty())
            happened << QStringLiteral("OK pressed");
        if (!labelsPressed.isEmpty())
            happened << QStringLiteral("labels pressed");
        for (QWidget *w : windows) {
            if (w->focusWidget() != focused.value(w))
                happened << QStringLiteral("focus moved in %1").arg(w->objectName());
        }
        if (QApplication::activeWindow() != active)
            happened << QStringLiteral("window activated");
        for (QWidget *w : windows) {
            if (w->isVisible())
                happened << QStringLiteral("%1 shown").arg(w->objectName());
        }
        if (!caretMoved.isEmpty())
            happened << QStringLiteral("caret at %1").arg(box->cursorPosition());
        if (!selected.isEmpty() || box->hasSelectedText())
            happened << QStringLiteral("text selected");
        if (names->selectionModel()->hasSelection())
            happened << QStringLiteral("name chosen");
        if (slider->value() != start)
            happened << QStringLiteral("slider at %1").arg(slider->value());
        if (QApplication::clipboard()->text() != QLatin1String("clipboard"))
            happened << QStringLiteral("text copied");
        if (QWidget *menu = QApplication::activePopupWidget())
            menu->close();
        QCOMPARE(happened.join(QStringLiteral(", ")), QString());
        if (reads)
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                     qPrintable(about + QStringLiteral(": ") + reply.errorMessage()));
        else
            QVERIFY2(reply.type() == QDBusMessage::ErrorMessage,
                     qPrintable(about + QStringLiteral(": answered as if carried out")));
    }

    // An assistive program acts only where the pupil's keys go: while a modal box is open (the
    // about box, under which the main window takes no input; a message box), a call that would
    // act on the main window beneath (its menu's Lezioni item, its Impara button pressed, its
    // Esci button given the focus) is refused and nothing is done there, as a key typed there does
    // nothing; a question that only reads is answered, and the box's own button is pressed. (The
    // toolkit's bridge opened the lesson choice above the about box, from the main window's
    // menu, and gave it the keyboard.)
    void nothingIsDoneUnderAModalBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("interface");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("done");  // what the call does
        QTest::addColumn<bool>("answered"); // answered, not refused
        struct Call {
            const char *control, *interface, *method;
            QVariantList arguments;
            const char *done;
            bool answered;
        };
        const QList<Call> calls{
            {"Lezioni item", "Action", "DoAction", {0}, "", false},
            {"Impara button", "Action", "DoAction", {0}, "", false},
            {"Esci button", "Component", "GrabFocus", {}, "", false},
            {"Lezioni item", "Action", "GetName", {0}, "", true},
            {"box's button", "Action", "DoAction", {0}, "box closed", true},
        };
        for (const char *box : {"about box", "message box"}) {
            for (const Call &c : calls)
                QTest::addRow("%s, %s, %s.%s", box, c.control, c.interface, c.method)
                    << QString::fromLatin1(box) << QString::fromLatin1(c.control)
                    << QString::fromLatin1(c.interface) << QString::fromLatin1(c.method)
                    << c.arguments << QString::fromLatin1(c.done) << c.answered;
        }
    }
    void nothingIsDoneUnderAModalBox()
    {
        QFETCH(QString, box);
        QFETCH(QString, control);
        QFETCH(QString, interface);
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, done);
        QFETCH(bool, answered);
        JOIN_THE_BUS(client, program);
        TestProgram p;
        CORVINALE &main = p.forms->get<CORVINALE>();
        main.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        p.settle();
        // The item of the menu the action belongs to.
        QAccessibleInterface *viewMenu = QAccessible::queryAccessibleInterface(
            qobject_cast<QMenu *>(main.mnuVisualizzaLezioni->parent()));
        QAccessibleInterface *lessonsItem = nullptr;
        for (int i = 0; viewMenu && i < viewMenu->childCount(); ++i) {
            if (viewMenu->child(i)->object() == main.mnuVisualizzaLezioni)
                lessonsItem = viewMenu->child(i);
        }
        QVERIFY(lessonsItem);
        const QString lessons = QString::fromLatin1(LEZIONI::FormName);
        const QString about = QString::fromLatin1(QTest::currentDataTag());

        // Asks the row's question while the box is up, and tells what it did.
        QDBusMessage reply;
        QStringList happened;
        const auto ask = [&](QPointer<QWidget> up, QPointer<QAbstractButton> boxButton) {
            QVERIFY(up && up->isVisible() && boxButton);
            QVERIFY(!p.forms->isLoaded(lessons));
            QWidget *focused = main.focusWidget();
            QVERIFY(focused != main.cmdEsci);
            QSignalSpy pressed(main.cmdImpara, &QAbstractButton::pressed);
            const QHash<QString, QString> paths{
                {QStringLiteral("Lezioni item"), AccessibilityBusClient::pathOf(lessonsItem)},
                {QStringLiteral("Impara button"), AccessibilityBusClient::pathOf(main.cmdImpara)},
                {QStringLiteral("Esci button"), AccessibilityBusClient::pathOf(main.cmdEsci)},
                {QStringLiteral("box's button"), AccessibilityBusClient::pathOf(boxButton)}};
            reply = client->request(paths.value(control), interface, method, arguments, about);
            // The focus is given at once (the main window's own comes back with it when the box
            // closes).
            if (main.focusWidget() != focused)
                happened << QStringLiteral("focus moved in the main window");
            // A button pressed is let go a moment later, and its handler runs then.
            QElapsedTimer waited;
            waited.start();
            while ((main.cmdImpara->isDown() || (boxButton && boxButton->isDown())) &&
                   waited.elapsed() < AccessibilityBusClient::AnswerTimeLimitMs)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
            if (p.forms->isLoaded(lessons))
                happened << QStringLiteral("lesson choice opened");
            if (!pressed.isEmpty())
                happened << QStringLiteral("Impara pressed");
            if (!up || !up->isVisible())
                happened << QStringLiteral("box closed");
        };
        if (box == QLatin1String("about box")) {
            main.mnuGuidaInfo->trigger();
            p.settle();
            INFORMAZIONISU &aboutBox = p.forms->get<INFORMAZIONISU>();
            QTRY_VERIFY(!main.isEnabled());
            ask(&aboutBox, aboutBox.cmdOK);
        } else {
            // Asked from inside the box's own wait, once it is up; the box is answered after.
            QObject context;
            bool asked = false;
            std::function<void()> whenUp = [&] {
                auto *up = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                if (!up || !up->isVisible()) {
                    QTimer::singleShot(10, &context, whenUp);
                    return;
                }
                asked = true;
                ask(up, up->buttons().value(0));
                if (up && up->isVisible())
                    up->buttons().value(0)->click();
            };
            QTimer::singleShot(0, &context, whenUp);
            vb::MsgBox(*p.forms, QStringLiteral("Una domanda."));
            QVERIFY(asked);
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(happened.join(QStringLiteral(", ")), done);
        if (answered)
            QVERIFY2(reply.type() == QDBusMessage::ReplyMessage,
                     qPrintable(about + QStringLiteral(": ") + reply.errorMessage()));
        else
            QCOMPARE(reply.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    }

    // Where the toolkit's bridge is not (another name of its connection to the bus, another
    // place of its objects there: a toolkit that changed them), the gate that stands in front
    // of it says once on standard error that it cannot stand, however often accessibility
    // turns on; the program's own gate stays in front of the bridge.
    void theGateSaysOnceWhenItCannotStand_data()
    {
        QTest::addColumn<QString>("connection");
        QTest::addColumn<QString>("place");
        const QString a11y = QString::fromLatin1(AccessibilityBusGate::BridgeConnection);
        const QString objects = QString::fromLatin1(AccessibilityBusGate::ObjectsPlace);
        QTest::newRow("another connection") << QStringLiteral("a11y-bridge") << objects;
        QTest::newRow("another place") << a11y << QStringLiteral("/org/a11y/atspi/objects");
    }
    void theGateSaysOnceWhenItCannotStand()
    {
        QFETCH(QString, connection);
        QFETCH(QString, place);
        JOIN_THE_BUS(client, program);
        const QRegularExpression cannotStand(
            QStringLiteral("^Marelo: the accessibility bus gate cannot stand in front of the "
                           "toolkit's bridge \\(.+\\); assistive programs can edit the text "
                           "boxes$"));
        QTest::ignoreMessage(QtWarningMsg, cannotStand);
        QTest::failOnWarning(cannotStand);
        {
            AccessibilityBusGate gate(nullptr, connection, place);
            QCoreApplication::processEvents();
            for (int again = 0; again < 2; ++again) {
                gate.accessibilityActiveChanged(true);
                QCoreApplication::processEvents();
            }
        }
        MSFlexGrid *grid = program->p.forms->get<STATISTICHE>().MSFlexGrid1;
        const QDBusMessage outside = client->request(
            AccessibilityBusClient::pathOf(grid), QStringLiteral("Table"),
            QStringLiteral("GetRowExtentAt"), {Max, Max}, QStringLiteral("the hit-parade"));
        QCOMPARE(outside.errorName(), QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs"));
    }
};

MARELO_ACCESSIBLE_TEST_MAIN(TestAccessibleControls)
#include "tst_accessiblecontrols.moc"
